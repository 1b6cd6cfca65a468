# Sourced by the install checks. expected_files LIST KIND ID: the paths that
# LIST (installed_files.txt) gives for KIND (deb or plain), with ID filled in.
expected_files() {
  grep -v '^#' "$1" | awk -v kind="$2" '$1 == "all" || $1 == kind { print $2 }' | sed "s/ID/$3/g"
}
