# Sourced by the scripts that run Windows programs under Wine: a throw-away
# 32-bit prefix, headless (Wine's null graphics driver, no X server), with
# its server running, so that no program run later waits for Wine's helpers.

export WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# start_wine_prefix DIR: a fresh prefix in DIR, exported as WINEPREFIX. The
# desktop takes its graphics driver when it starts, so Wine is started again
# once the null driver is set; the second boot also starts Wine's helper
# processes here, where their output goes nowhere, rather than inside the
# first program run, whose output a caller (CTest) would then wait for.
start_wine_prefix() {
  export WINEPREFIX=$1
  wineserver -p
  wine wineboot </dev/null >/dev/null 2>&1
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
  wineserver -k
  wineserver -w
  wineserver -p
  wine wineboot </dev/null >/dev/null 2>&1
  # Wine's desktop process starts with the first window program and lingers
  # for a second after the last one ends, holding that program's output
  # open. So the desktop is started here (rundll32 starts it and ends), and a
  # program that stays (notepad, which shows nothing with the null driver)
  # keeps it up until the server is stopped.
  wine notepad </dev/null >/dev/null 2>&1 &
  wine rundll32 </dev/null >/dev/null 2>&1
}
