# Sourced by the scripts that run Windows programs under Wine outside CTest:
# the settings the tests run with, and start_wine_prefix DIR, which makes a
# fresh headless prefix in DIR (exported as WINEPREFIX) with its server and
# desktop running, as the tests' fixture does (tests/wine/wine_prefix.sh).
# Stop it with `wineserver -k`.

export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d"

start_wine_prefix() {
  export WINEPREFIX=$1
  sh "$(dirname "${BASH_SOURCE[0]}")/../tests/wine/wine_prefix.sh" start
}
