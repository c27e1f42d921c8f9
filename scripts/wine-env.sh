# Sourced by the Wine scripts: the environment of the project's own Wine prefix, made ready on
# first use (wineboot, no crash dialog). Concurrent first uses wait for one under a lock.

glomper_root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export WINEPREFIX=${GLOMPER_WINEPREFIX:-$glomper_root/build/wine}
# Quiet, unless a test asks for some of Wine's trace channels (GLOMPER_WINEDEBUG=+msg).
export WINEDEBUG=${GLOMPER_WINEDEBUG:--all}
# No Mono or Gecko installer prompts; a test's own overrides after them.
export WINEDLLOVERRIDES="mscoree,mshtml=${GLOMPER_WINEDLLOVERRIDES:+;$GLOMPER_WINEDLLOVERRIDES}"

if [ ! -f "$WINEPREFIX/.glomper-ready" ]; then
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.glomper-ready" ]; then
            wineboot -i >/dev/null 2>&1
            # A crash must fail a test, not wait for someone to close a dialog.
            wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f \
                >/dev/null 2>&1
            wineserver -w
            touch "$WINEPREFIX/.glomper-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
fi
