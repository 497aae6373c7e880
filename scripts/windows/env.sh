# Sourced by the Windows build scripts: where the cache lives and how Wine is
# started.

# What is built for Windows lives outside the tree, so that a new clone or a
# clean build reuses it: /var/cache/pelvida-windows for root, else the user's
# cache folder; PELVIDA_WINDOWS_CACHE chooses another.
if [[ -n "${PELVIDA_WINDOWS_CACHE:-}" ]]; then
  windows_cache=$PELVIDA_WINDOWS_CACHE
elif [[ $(id -u) -eq 0 ]]; then
  windows_cache=/var/cache/pelvida-windows
else
  windows_cache=${XDG_CACHE_HOME:-$HOME/.cache}/pelvida-windows
fi

# Debian's wine64 installs its loader and server outside PATH.
wine_loader=/usr/lib/wine/wine64
wine_server=/usr/lib/wine/wineserver64

# A prefix per user: Wine refuses one that another user owns.
export WINEPREFIX=$windows_cache/wine-$(id -u)
# No debugging chatter, and no offer to install .NET or a browser engine.
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# Makes this user's Wine prefix if it is not there yet (a few seconds); safe
# when several programs start at once.
make_wine_prefix() {
  [[ -f $WINEPREFIX/system.reg ]] && return 0
  mkdir -p "$WINEPREFIX"
  (
    flock 9
    if [[ ! -f $WINEPREFIX/system.reg ]]; then
      "$wine_loader" wineboot --init >/dev/null 2>&1 </dev/null
      "$wine_server" -w
    fi
  ) 9>"$WINEPREFIX/.lock"
}
