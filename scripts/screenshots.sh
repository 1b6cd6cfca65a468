#!/usr/bin/env bash
# Pictures of the window before and after a press with the sample input,
# taken under a virtual X server: docs/window-before.png, docs/window-after.png;
# and after a press on a desktop with KDE's Breeze Dark theme, as designed
# and with high contrast asked for (docs/window-dark.png,
# docs/window-high-contrast.png), through tests/window/with_desktop_theme.sh.
# Uses a build made before (default: build/default; or give its directory).
# When openbox is installed it frames the window, caption and icon included.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
build=$(realpath "${1:-build/default}")
driver=$build/tests/window/summa_screenshots
portal=$build/tests/window/summa_settings_portal
for program in "$driver" "$portal"; do
  [ -x "$program" ] || { echo "no $program: build first (cmake --preset default && cmake --build --preset default)" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (Debian package xvfb)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp sample/zifra.txt "$work/"
mkdir -p docs

cat >"$work/session.sh" <<SESSION
set -e
if command -v openbox >/dev/null; then openbox >/dev/null 2>&1 & sleep 1; fi
cd "$work"
"$driver" "$repo/docs/window-before.png" "$repo/docs/window-after.png"
themed="sh $repo/tests/window/with_desktop_theme.sh breeze-dark $portal"
\$themed "$driver" "$work/dark-before.png" "$repo/docs/window-dark.png" >/dev/null
\$themed sh -c 'dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop \
  /org/freedesktop/portal/desktop summa.test.SettingsStandIn.Change \
  string:org.freedesktop.appearance string:contrast variant:uint32:1 >/dev/null &&
  exec "\$0" "\$@"' "$driver" "$work/contrast-before.png" "$repo/docs/window-high-contrast.png" >/dev/null
SESSION
xvfb-run -a -s "-screen 0 1280x800x24 -dpi 96" bash "$work/session.sh"
echo "otvet.txt: $(iconv -f CP1251 -t UTF-8 "$work/otvet.txt" | tr '\r\n' '  ')"
echo "wrote docs/window-before.png docs/window-after.png docs/window-dark.png docs/window-high-contrast.png"
