#!/usr/bin/env python3
"""Checks the links of the project's Markdown files: every relative link and
image names a file or folder that exists, and every #anchor names a heading
of the page it points into. Links to web addresses are not followed (the
machines that run this have no network to reach them).

Usage: check_links.py SOURCE_DIR
Prints each broken link as FILE:LINE: TARGET (reason); exits 1 if any.
"""
import pathlib
import re
import sys

SKIPPED_DIRS = {".git", "build", "dist", "node_modules"}
LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
FENCE = re.compile(r"^\s*(```|~~~)")
CODE_SPAN = re.compile(r"`[^`]*`")
HEADING = re.compile(r"^#{1,6}\s+(.*?)\s*#*\s*$")


def markdown_files(root):
    for path in sorted(root.rglob("*.md")):
        if not SKIPPED_DIRS.intersection(path.relative_to(root).parts[:-1]):
            yield path


def prose_lines(path):
    """The lines outside fenced code blocks, numbered, code spans blanked."""
    in_fence = False
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if FENCE.match(line):
            in_fence = not in_fence
            continue
        if not in_fence:
            yield number, CODE_SPAN.sub("", line)


def slug(heading):
    """The anchor a heading gets, as the common Markdown renderers make it:
    lower case, punctuation dropped, spaces turned into hyphens."""
    text = re.sub(r"[`*_]|\[([^\]]*)\]\([^)]*\)", r"\1", heading).strip().lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path, cache={}):
    if path not in cache:
        found, seen = set(), {}
        for _, line in prose_lines(path):
            match = HEADING.match(line)
            if match:
                base = slug(match.group(1))
                count = seen.get(base, 0)
                seen[base] = count + 1
                found.add(base if count == 0 else f"{base}-{count}")
        cache[path] = found
    return cache[path]


def problem(page, target):
    """Why the link from page to target is broken, or None."""
    if re.match(r"^[a-z][a-z0-9+.-]*:", target, re.I):
        return None  # a web address, mail address or the like
    path_part, _, anchor = target.partition("#")
    destination = (page.parent / path_part).resolve() if path_part else page
    if not destination.exists():
        return "no such file"
    if anchor and destination.suffix == ".md" and anchor not in anchors(destination):
        return f"no heading #{anchor} in {destination.name}"
    return None


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    broken = checked = 0
    for page in markdown_files(root):
        for number, line in prose_lines(page):
            for target in LINK.findall(line):
                checked += 1
                reason = problem(page, target)
                if reason:
                    broken += 1
                    print(f"{page.relative_to(root)}:{number}: {target} ({reason})")
    print(f"{checked} links checked, {broken} broken")
    return 1 if broken else 0


if __name__ == "__main__":
    sys.exit(main())
