# Sourced by scripts/windows.sh: builds, for Windows, the libraries pelvida
# links and the test framework, from Debian's own sources. Each lands in a
# prefix of its own in the cache, named by its Debian version and by the
# revision of the recipe below, so that a second run finds it done.
#
# Needs: root (the folder of this script), windows_cache (env.sh), jobs.

# Bump when a recipe changes what it installs.
icu_recipe=2
pugixml_recipe=1
sqlite_recipe=1
googletest_recipe=1
tsl_recipe=1

# apt-get and apt-cache on an apt state of our own (deb-src lines, lists and
# downloads in the cache), so that the machine's sources stay as they are.
apt_state=$windows_cache/apt
private_apt=(-o "Dir::Etc::SourceList=$apt_state/sources.list"
             -o "Dir::Etc::SourceParts=$apt_state/sources.list.d"
             -o "Dir::State::Lists=$apt_state/lists"
             -o "Dir::Cache=$apt_state/cache"
             -o "APT::Sandbox::User=root")

# The machine's Debian entries of its own release, as deb-src lines in the
# one-line format.
deb_src_lines() {
  local codename f
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -f $f ]] || continue
    awk -v cn="$codename" '
      $1 == "deb" {
        opts = ""; i = 2
        if ($2 ~ /^\[/) {
          while ($i !~ /\]$/) { opts = opts $i " "; i++ }
          opts = opts $i " "; i++
        }
        uri = $i; suite = $(i + 1)
        if (suite !~ "^" cn "([-/]|$)") next
        line = "deb-src " opts uri " " suite
        for (j = i + 2; j <= NF && $j !~ /^#/; j++) line = line " " $j
        print line
      }' "$f"
  done
  for f in /etc/apt/sources.list.d/*.sources; do
    [[ -f $f ]] || continue
    awk -v cn="$codename" '
      function stanza_end(  n, i, j, us, ss, opts) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no" && uris != "" && suites != "") {
          opts = signed ~ /^\// ? "[signed-by=" signed "] " : ""
          n = split(uris, us, " "); split(suites, ss, " ")
          for (i = 1; i <= n; i++)
            for (j = 1; j in ss; j++)
              if (ss[j] ~ "^" cn "([-/]|$)") print "deb-src " opts us[i] " " ss[j] " " comps
        }
        types = uris = suites = comps = signed = enabled = ""
      }
      /^[ \t]*#/ { next }
      /^[ \t]*$/ { stanza_end(); next }
      {
        key = tolower($1); sub(/:$/, "", key)
        val = $0; sub(/^[^:]*:[ \t]*/, "", val)
        if (key == "types") types = val
        else if (key == "uris") uris = val
        else if (key == "suites") suites = val
        else if (key == "components") comps = val
        else if (key == "signed-by") signed = val
        else if (key == "enabled") enabled = tolower(val)
      }
      END { stanza_end() }' "$f"
  done
}

# Source lists no older than a day; without the network, older ones do.
prepare_private_apt() {
  mkdir -p "$apt_state/lists/partial" "$apt_state/cache/archives/partial" \
           "$apt_state/sources.list.d" "$windows_cache/src"
  local wanted
  wanted=$(deb_src_lines)
  if [[ -z $wanted ]]; then
    echo "No Debian entry for this release in /etc/apt: cannot fetch sources." >&2
    return 1
  fi
  if [[ ! -f $apt_state/sources.list || $(<"$apt_state/sources.list") != "$wanted" ]]; then
    printf '%s\n' "$wanted" >"$apt_state/sources.list"
    rm -f "$apt_state/updated"
  fi
  if [[ -z $(find "$apt_state/updated" -mmin -1440 2>/dev/null) ]]; then
    if apt-get "${private_apt[@]}" -qq update >"$apt_state/update.log" 2>&1; then
      touch "$apt_state/updated"
    elif [[ -f $apt_state/updated ]]; then
      echo "Could not refresh the source lists; using the ones from before." >&2
    else
      cat "$apt_state/update.log" >&2
      return 1
    fi
  fi
}

# The version apt-get source would fetch for a source package.
source_version() {
  local dsc
  dsc=$(apt-get "${private_apt[@]}" -qq --print-uris source "$1" 2>/dev/null |
        awk '{ gsub(/\x27/, "", $2) } $2 ~ /\.dsc$/ { print $2; exit }')
  [[ -n $dsc ]] || { echo "apt-get source knows no package $1" >&2; return 1; }
  dsc=${dsc#"$1"_}
  echo "${dsc%.dsc}"
}

# Unpacks source package $1 at version $2, patched as Debian builds it, into
# the folder $3 (made anew).
unpack_source() {
  local package=$1 version=$2 into=$3
  if [[ ! -f $windows_cache/src/${package}_${version}.dsc ]]; then
    (cd "$windows_cache/src" &&
     apt-get "${private_apt[@]}" -qq --download-only source "$package=$version" >/dev/null)
  fi
  rm -rf "$into"
  dpkg-source --no-check -x "$windows_cache/src/${package}_${version}.dsc" "$into" >/dev/null
}

# ICU: libicuuc and libicui18n (the collation), cross-built from Debian's ICU
# source, and a data library holding only what the program reads: the
# converter alias table, the single-byte converters (UTF-8/16/32, ASCII and
# Latin-1 are built into the code, as are the character properties, case
# mapping and the NFC normalization the collation uses), and the Hungarian
# collation with the root collation it tailors.
build_icu() {
  local version prefix work
  version=$(source_version icu)
  prefix=$windows_cache/icu-$version-r$icu_recipe
  icu_prefix=$prefix
  [[ -f $prefix/.complete ]] && return 0
  echo "== ICU $version for Windows (a few minutes, once)"
  work=$windows_cache/work/icu
  rm -rf "$prefix" "$work"
  mkdir -p "$work"
  unpack_source icu "$version" "$work/src"

  # A cross build asks for a native ICU build of the same version for its
  # tools. Only libicuuc and libicui18n are built here, which run no tool;
  # the tools the data step below needs are Debian's (icu-devtools) of the
  # same version.
  mkdir -p "$work/host/config"
  local icu_version
  icu_version=$(sed -n 's/^#define U_ICU_VERSION "\(.*\)"/\1/p' \
                "$work/src/source/common/unicode/uvernum.h")
  cat >"$work/host/config/icucross.mk" <<EOF
CROSS_ICU_VERSION=$icu_version
TOOLEXEEXT=
TOOLBINDIR=/usr/bin
TOOLLIBDIR=/usr/lib
INVOKE=
PKGDATA_INVOKE=
EOF
  : >"$work/host/config/icucross.inc"

  # ICU's top-level make would make lib/ before building common.
  mkdir -p "$work/build/lib"
  (cd "$work/build" &&
   CC=x86_64-w64-mingw32-gcc-posix CXX=x86_64-w64-mingw32-g++-posix \
   CFLAGS=-O2 CXXFLAGS=-O2 \
   "$work/src/source/configure" --host=x86_64-w64-mingw32 \
     --with-cross-build="$work/host" --prefix="$prefix" \
     --enable-static --disable-shared --with-data-packaging=static \
     --disable-tools --disable-tests --disable-samples --disable-extras \
     --disable-icuio --disable-layoutex >"$work/configure.log" 2>&1) ||
    { tail -30 "$work/configure.log"; return 1; }
  local library
  for library in common i18n; do
    make -C "$work/build/$library" -j "$jobs" >>"$work/make.log" 2>&1 ||
      { tail -30 "$work/make.log"; return 1; }
    make -C "$work/build/$library" install >>"$work/make.log" 2>&1 ||
      { tail -30 "$work/make.log"; return 1; }
  done
  # ICU names a static library with an "s" on Windows; CMake's FindICU looks
  # for the plain names (icuin: i18n's name on Windows).
  mv "$prefix/lib/libsicuuc.a" "$prefix/lib/libicuuc.a"
  mv "$prefix/lib/libsicuin.a" "$prefix/lib/libicuin.a"
  # Static linking: ICU recommends the definition at the top of uconfig.h,
  # so that no user declares ICU's functions as imported from a DLL.
  { printf '/* Linked statically (scripts/windows/deps.sh). */\n'
    printf '#ifndef U_STATIC_IMPLEMENTATION\n#define U_STATIC_IMPLEMENTATION\n#endif\n'
    cat "$prefix/include/unicode/uconfig.h"
  } >"$work/uconfig.h"
  mv "$work/uconfig.h" "$prefix/include/unicode/uconfig.h"

  # The data: the prebuilt package of the source, cut down with icupkg.
  local full name header max data=$work/data
  full=$(echo "$work"/src/source/data/in/icudt*l.dat)
  name=$(basename "$full" .dat)
  mkdir -p "$data/items"
  icupkg -x '*.cnv' -d "$data/items" "$full"
  icupkg -x cnvalias.icu -d "$data/items" "$full"
  # The collation for "hu": its tailoring, the root it falls back to, the
  # root's tables, and the index of the collation locales.
  local collation=(coll/hu.res coll/root.res coll/ucadata.icu coll/res_index.res)
  printf '%s\n' "${collation[@]}" >"$data/collation.txt"
  icupkg -x "$data/collation.txt" -d "$data/items" "$full"
  : >"$data/keep.txt"
  for f in "$data"/items/*.cnv; do
    # A converter's static data follows the data header (its size in the
    # first two bytes); maxBytesPerChar is its 72nd byte.
    header=$(od -An -tu2 -N2 "$f" | tr -d ' ')
    max=$(od -An -tu1 -j $((header + 71)) -N1 "$f" | tr -d ' ')
    [[ $max == 1 ]] && basename "$f" >>"$data/keep.txt"
  done
  echo cnvalias.icu >>"$data/keep.txt"
  cat "$data/collation.txt" >>"$data/keep.txt"
  icupkg -tl -s "$data/items" -a "$data/keep.txt" new "$data/$name.dat"
  # Linked in under the name libicuuc looks for (icudt72_dat).
  genccode -q -a gcc-mingw64 -e "${name%l}" -d "$data" "$data/$name.dat"
  x86_64-w64-mingw32-gcc-posix -c -o "$data/${name}_dat.o" "$data/${name}_dat.S"
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libicudata.a" "$data/${name}_dat.o"
  cp "$data/keep.txt" "$prefix/lib/icudata-items.txt"

  touch "$prefix/.complete"
  rm -rf "$work"
}

# A CMake project cross-built in Release and installed into $prefix.
cmake_cross_install() {
  local source=$1 build=$2 prefix=$3
  shift 3
  cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" \
        >"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
  cmake --build "$build" -j "$jobs" >>"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
  cmake --install "$build" >>"$build.log" 2>&1 || { tail -30 "$build.log"; return 1; }
}

build_pugixml() {
  local version prefix work
  version=$(source_version pugixml)
  prefix=$windows_cache/pugixml-$version-r$pugixml_recipe
  pugixml_prefix=$prefix
  [[ -f $prefix/.complete ]] && return 0
  echo "== pugixml $version for Windows"
  work=$windows_cache/work/pugixml
  rm -rf "$prefix" "$work"
  mkdir -p "$work"
  unpack_source pugixml "$version" "$work/src"
  cmake_cross_install "$work/src" "$work/build" "$prefix" -DPUGIXML_BUILD_TESTS=OFF
  touch "$prefix/.complete"
  rm -rf "$work"
}

# SQLite: the amalgamation (the whole library in one C file), made from
# Debian's source by the source's own generators (tclsh and programs built for
# this machine), compiled for Windows into a static library.
build_sqlite() {
  local version prefix work
  version=$(source_version sqlite3)
  prefix=$windows_cache/sqlite3-$version-r$sqlite_recipe
  sqlite_prefix=$prefix
  [[ -f $prefix/.complete ]] && return 0
  echo "== SQLite $version for Windows"
  work=$windows_cache/work/sqlite3
  rm -rf "$prefix" "$work"
  mkdir -p "$work/amalgamation"
  unpack_source sqlite3 "$version" "$work/src"
  # The amalgamation is the same C for every system: a configuration for this
  # machine makes it.
  (cd "$work/amalgamation" &&
   "$work/src/configure" --disable-tcl >"$work/configure.log" 2>&1) ||
    { tail -30 "$work/configure.log"; return 1; }
  make -C "$work/amalgamation" -j "$jobs" sqlite3.c sqlite3.h >"$work/make.log" 2>&1 ||
    { tail -30 "$work/make.log"; return 1; }

  # The options:
  #   THREADSAFE=1           serialized: a connection may be used from any
  #                          thread, as in Debian's build;
  #   OMIT_LOAD_EXTENSION    no extension loading: no statement and no database
  #                          can make the program load a DLL;
  #   USE_URI=1, LIKE_DOESNT_MATCH_BLOBS, SECURE_DELETE, ENABLE_MATH_FUNCTIONS,
  #   MAX_VARIABLE_NUMBER=250000
  #                          as in Debian's build, so that file names and SQL
  #                          mean the same as on Linux.
  # The journal modes are SQLite's defaults: a rollback journal unless a
  # connection asks for another (WAL included). Full-text search, R-trees and
  # sessions are left out: the program uses none of them.
  local options=(-DSQLITE_THREADSAFE=1 -DSQLITE_OMIT_LOAD_EXTENSION
                 -DSQLITE_USE_URI=1 -DSQLITE_LIKE_DOESNT_MATCH_BLOBS
                 -DSQLITE_SECURE_DELETE -DSQLITE_ENABLE_MATH_FUNCTIONS
                 -DSQLITE_MAX_VARIABLE_NUMBER=250000)
  x86_64-w64-mingw32-gcc-posix -O2 "${options[@]}" -c "$work/amalgamation/sqlite3.c" \
    -o "$work/sqlite3.o" >"$work/compile.log" 2>&1 ||
    { tail -30 "$work/compile.log"; return 1; }
  mkdir -p "$prefix/include" "$prefix/lib"
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libsqlite3.a" "$work/sqlite3.o"
  cp "$work/amalgamation/sqlite3.h" "$prefix/include/"
  touch "$prefix/.complete"
  rm -rf "$work"
}

# GoogleTest from the sources Debian's googletest package installs.
build_googletest() {
  local version prefix work
  version=$(dpkg-query -W -f='${Version}' googletest)
  prefix=$windows_cache/googletest-$version-r$googletest_recipe
  googletest_prefix=$prefix
  [[ -f $prefix/.complete ]] && return 0
  echo "== GoogleTest $version for Windows"
  work=$windows_cache/work/googletest
  rm -rf "$prefix" "$work"
  mkdir -p "$work"
  cmake_cross_install /usr/src/googletest "$work/build" "$prefix" -DBUILD_GMOCK=ON
  touch "$prefix/.complete"
  rm -rf "$work"
}

# The GoogleTest prefix when it is already built; nothing otherwise.
built_googletest() {
  local version
  version=$(dpkg-query -W -f='${Version}' googletest 2>/dev/null) || return 0
  local prefix=$windows_cache/googletest-$version-r$googletest_recipe
  if [[ -f $prefix/.complete ]]; then echo "$prefix"; fi
}

# tsl-ordered-map is headers only: a copy of Debian's headers and CMake
# package, so that the cross build sees them without the rest of /usr.
copy_tsl_ordered_map() {
  local version prefix
  version=$(dpkg-query -W -f='${Version}' libtsl-ordered-map-dev)
  prefix=$windows_cache/tsl-ordered-map-$version-r$tsl_recipe
  tsl_prefix=$prefix
  [[ -f $prefix/.complete ]] && return 0
  rm -rf "$prefix"
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -R /usr/include/tsl "$prefix/include/"
  cp -R /usr/share/cmake/tsl-ordered-map "$prefix/share/cmake/"
  touch "$prefix/.complete"
}
