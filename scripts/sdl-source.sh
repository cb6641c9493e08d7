# shellcheck shell=bash
# SDL for targets the distribution has no library for (the browser, Windows),
# built from the distribution's own libsdl2 source package: the version the
# native build links. Sourced by scripts/web, scripts/windows, scripts/test and
# the scripts that make and check the kept configure results.
#
# Everything lives in a cache outside the clone, by version and target:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/quorvane/sdl2-VERSION/source        the unpacked source
#   ${XDG_CACHE_HOME:-$HOME/.cache}/quorvane/sdl2-VERSION/TARGET-HASH   an installed build
# HASH names everything the build was made with (see quorvane_sdl_build), so
# checkouts that differ there each have a build of their own, and none is ever
# removed while a checkout uses it. Each entry has a lock (source.lock,
# TARGET-HASH.lock) held while it is made, so scripts run side by side wait for
# each other instead of making it twice.
# The source is fetched through a private apt configuration (its own deb-src
# list, package lists and download cache), so the system's apt sources are not
# touched; apt checks the download against the archive's signed index.

. scripts/cache.sh
. scripts/emscripten-env.sh

# SDL's parts the program does not use, switched off in the SDL it builds for
# other targets: it uses video, events and the timer.
QUORVANE_SDL_UNUSED=(-DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
  -DSDL_POWER=OFF)
# In the browser also these: no files, locale, shared objects, CPU queries or
# threads, no windowless video drivers, and none of the software renderer,
# blitters and YUV conversions (SDL_LEAN_AND_MEAN, a C flag): WebGL draws the texture.
QUORVANE_SDL_UNUSED_WEB=(-DSDL_FILESYSTEM=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF -DSDL_LOADSO=OFF -DSDL_CPUINFO=OFF
  -DSDL_THREADS=OFF -DSDL_DUMMYVIDEO=OFF -DSDL_OFFSCREEN=OFF)
QUORVANE_SDL_CFLAGS_WEB=-DSDL_LEAN_AND_MEAN=1

# The source version of the installed libsdl2-dev, e.g. 2.26.5+dfsg-1.
quorvane_sdl_version() {
  dpkg-query -W -f='${source:Version}' libsdl2-dev 2>/dev/null ||
    { echo "libsdl2-dev is not installed; it tells which SDL version to build" >&2; return 1; }
}

# The deb-src lines for this system's own archive, from /etc/os-release; only
# the pockets the release has (Debian's unstable has no -updates or -security).
# Debian's testing and unstable both call themselves "CODENAME/sid", so both
# also get unstable's source list.
quorvane_deb_src_list() {
  local id codename pretty
  id=$(. /etc/os-release && echo "${ID:-}")
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  pretty=$(. /etc/os-release && echo "${PRETTY_NAME:-}")
  [ -n "$codename" ] || { echo "cannot tell the distribution's release from /etc/os-release" >&2; return 1; }
  case "$id" in
  debian)
    local key=/usr/share/keyrings/debian-archive-keyring.gpg
    if [ "$codename" = sid ] || [ "$codename" = unstable ] || [[ "$pretty" == */sid* ]]; then
      echo "deb-src [signed-by=$key] http://deb.debian.org/debian sid main"
    fi
    [ "$codename" != sid ] && [ "$codename" != unstable ] || return 0
    echo "deb-src [signed-by=$key] http://deb.debian.org/debian $codename main"
    echo "deb-src [signed-by=$key] http://deb.debian.org/debian $codename-updates main"
    echo "deb-src [signed-by=$key] http://deb.debian.org/debian-security $codename-security main"
    ;;
  ubuntu)
    local key=/usr/share/keyrings/ubuntu-archive-keyring.gpg
    echo "deb-src [signed-by=$key] http://archive.ubuntu.com/ubuntu $codename main universe"
    echo "deb-src [signed-by=$key] http://archive.ubuntu.com/ubuntu $codename-updates main universe"
    echo "deb-src [signed-by=$key] http://security.ubuntu.com/ubuntu $codename-security main universe"
    ;;
  *)
    echo "SDL's source package comes from Debian or Ubuntu's archive; this is '$id'" >&2
    return 1
    ;;
  esac
}

# The private apt configuration: apt's own defaults plus what the system sets
# for reaching the archive (Acquire::*: proxies, timeouts, retries), without
# the rest of apt.conf.d, whose hooks (APT::Update::Post-Invoke-Success of
# appstream, PackageKit) would refresh system caches as root. The index
# targets are left out too: they name what to fetch, not how.
quorvane_apt_conf() {  # quorvane_apt_conf APT_DIR > apt.conf
  echo "Dir::Etc::Parts \"$1/no-parts\";"
  echo 'Dir::Etc::Main "/dev/null";'
  apt-config dump | grep '^Acquire::' | grep -v '^Acquire::IndexTargets' || true
}

# Fetches and unpacks the source into ROOT/source; the caller holds the lock.
quorvane_sdl_fetch() {  # quorvane_sdl_fetch ROOT VERSION
  local root=$1 version=$2 apt
  apt="$root/apt"
  rm -rf "$apt" "$root/source" "$root"/source.tmp-* && mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/fetch" "$apt/no-parts" ||
    return 1
  quorvane_deb_src_list >"$apt/sources.list" || return 1
  quorvane_apt_conf "$apt" >"$apt/apt.conf" || return 1
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=-"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)"
    -o "Debug::NoLocking=1")
  echo "Fetching SDL $version's source package (private apt lists in $apt)" >&2
  # Error-Mode any: an index that cannot be fetched (no network) is an error, not a warning.
  APT_CONFIG="$apt/apt.conf" apt-get "${options[@]}" -o APT::Update::Error-Mode=any update -qq >&2 || return 1
  # An installed version the archive has replaced is not there any more.
  local versions
  versions=$(APT_CONFIG="$apt/apt.conf" apt-cache "${options[@]}" showsrc libsdl2 2>/dev/null |
    sed -n 's/^Version: //p' | sort -u | paste -s -d ' ')
  case " $versions " in
  *" $version "*) ;;
  *)
    echo "libsdl2-dev $version is installed, but the archive has SDL's source as ${versions:-nothing}; upgrade libsdl2-dev to the archive's version" >&2
    return 1
    ;;
  esac
  # --download-only: apt checks each file against the signed index; dpkg-source unpacks.
  (cd "$apt/fetch" && APT_CONFIG="$apt/apt.conf" apt-get "${options[@]}" source --download-only -qq "libsdl2=$version" >&2) ||
    return 1
  local dsc unpacked
  dsc=$(ls "$apt/fetch"/libsdl2_*.dsc) || return 1
  # Unpacked beside its place and moved there whole, so an interrupted unpack
  # never looks like a source tree.
  unpacked=$(mktemp -d "$root/source.tmp-XXXXXX") || return 1
  dpkg-source -x "$dsc" "$unpacked/source" >"$apt/unpack.log" 2>&1 ||
    { cat "$apt/unpack.log" >&2; rm -rf "$unpacked"; return 1; }
  touch "$unpacked/source/.unpacked" && mv "$unpacked/source" "$root/source" && rm -rf "$unpacked"
}

# Prints the folder of the unpacked libsdl2 source, fetching it when missing.
# A tree counts once it has the mark its unpacking leaves last.
quorvane_sdl_source() {
  local version root
  version=$(quorvane_sdl_version) || return 1
  root="$(quorvane_cache_dir)/sdl2-$version"
  mkdir -p "$root" || return 1
  [ -f "$root/source/.unpacked" ] || quorvane_locked "$root/source.lock" quorvane_sdl_fetch_once "$root" "$version" ||
    return 1
  echo "$root/source"
}
quorvane_sdl_fetch_once() {  # under the lock: fetch unless another script just did
  [ -f "$1/source/.unpacked" ] || quorvane_sdl_fetch "$@"
}

# What SDL for a target depends on besides its own source and options: the
# compiler's version and its distribution package, and for the web the CMake
# platform file the toolchain includes (by content).
quorvane_sdl_compilers() {  # quorvane_sdl_compilers TARGET
  case "$1" in
  web)
    emcc --version | head -n 1
    dpkg-query -W -f='${Package} ${Version}\n' emscripten 2>/dev/null || true
    echo "Emscripten.cmake $(sha256sum <"$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake" | cut -d' ' -f1)"
    ;;
  windows-x86_64)
    x86_64-w64-mingw32-gcc-posix --version | head -n 1
    dpkg-query -W -f='${Package} ${Version}\n' gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev 2>/dev/null || true
    ;;
  esac | tr '\n' ';'
}

# The kept results of SDL's configure checks for TARGET (REPO/cmake/sdl/TARGET.cmake)
# when they apply to KEY, which names the SDL version, compiler and options;
# nothing when they do not (other versions run every check).
quorvane_sdl_kept_checks() {  # quorvane_sdl_kept_checks REPO TARGET KEY
  local file="$1/cmake/sdl/$2.cmake"
  [ -f "$file" ] && grep -qxF "# Applies to: $3" "$file" && echo "$file"
  return 0
}

# Configures SDL into BUILD_DIR, installing into PREFIX, with quorvane_sdl_target's
# settings: quorvane_sdl_configure C_FLAGS SOURCE BUILD_DIR PREFIX [CMAKE_OPTION...]
quorvane_sdl_configure() {
  local cflags=$1 source=$2 build=$3 prefix=$4
  shift 4
  cmake -S "$source" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$QUORVANE_SDL_TOOLCHAIN" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$cflags" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    "${QUORVANE_SDL_OPTIONS[@]}" "$@"
}

# The path maps for SDL's C flags: the cache's paths are mapped to fixed names
# in everything compiled (file names in messages and debug data), so every
# machine builds the same bytes and no home folder is shown. The fixed names
# mirror the cache's layout, so the maps agree whichever one a compiler tries
# first ($prefix is a prefix of $prefix.build); FOLDER, the build's folder
# in ROOT (TARGET unless given), is mapped to TARGET, so that the bytes do not
# depend on its hash. quorvane_sdl_path_maps ROOT TARGET [FOLDER]
quorvane_sdl_path_maps() {
  local root=$1 target=$2 folder=${3:-$2} fixed
  fixed="/$(basename "$root")"
  case "$root" in
  *[[:space:]=]*)
    echo "SDL's cache folder $root has a space or '=' in its path, which the compiler's path maps cannot hold; set XDG_CACHE_HOME to another folder" >&2
    return 1
    ;;
  esac
  echo "-ffile-prefix-map=$root/source=$fixed/source -ffile-prefix-map=$root/$folder.build=$fixed/$target.build -ffile-prefix-map=$root/$folder=$fixed/$target"
}

# The settings of SDL for one target: QUORVANE_SDL_TOOLCHAIN, QUORVANE_SDL_CFLAGS
# (its extra C flags) and QUORVANE_SDL_OPTIONS, the options the program needs
# there. quorvane_sdl_target REPO TARGET; TARGET is web or windows-x86_64.
quorvane_sdl_target() {
  QUORVANE_SDL_TOOLCHAIN="$1/cmake/toolchains/$2.cmake"
  case "$2" in
  web)
    quorvane_emscripten_env
    QUORVANE_SDL_CFLAGS=$QUORVANE_SDL_CFLAGS_WEB
    QUORVANE_SDL_OPTIONS=("${QUORVANE_SDL_UNUSED[@]}" "${QUORVANE_SDL_UNUSED_WEB[@]}")
    ;;
  windows-x86_64)
    QUORVANE_SDL_CFLAGS=
    QUORVANE_SDL_OPTIONS=("${QUORVANE_SDL_UNUSED[@]}")
    ;;
  *)
    echo "no SDL target '$2' (web, windows-x86_64)" >&2
    return 1
    ;;
  esac
}

# What a target's configure check results depend on: the SDL version, the
# compilers, the options and C flags (not the paths). quorvane_sdl_key ROOT TARGET
quorvane_sdl_key() {
  echo "SDL $(basename "$1"); $(quorvane_sdl_compilers "$2") options: ${QUORVANE_SDL_OPTIONS[*]} C flags: $QUORVANE_SDL_CFLAGS"
}

# Builds and installs SDL for one target when it is not cached yet for these
# settings, and prints the install prefix: quorvane_sdl_build REPO TARGET.
# REPO is the repository, whose toolchain files and kept check results it uses.
quorvane_sdl_build() {
  local repo=$1 target=$2 source root key kept stamp folder
  quorvane_sdl_target "$repo" "$target" || return 1
  source=$(quorvane_sdl_source) || return 1
  root=$(dirname "$source")
  key=$(quorvane_sdl_key "$root" "$target")
  kept=$(quorvane_sdl_kept_checks "$repo" "$target" "$key")
  # What it is made with besides the source: the toolchain and the kept
  # results by content (so any clone matches), the SDL version, compilers,
  # options and C flags, and the cache's folder, which the path maps name.
  stamp="$(sha256sum <"$QUORVANE_SDL_TOOLCHAIN" | cut -d' ' -f1) ${kept:+$(sha256sum <"$kept" | cut -d' ' -f1) }$key cache: $root"
  # Other settings, another folder: a build is made once and then only read.
  folder="$target-$(echo "$stamp" | sha256sum | cut -c1-16)"
  quorvane_locked "$root/$folder.lock" quorvane_sdl_build_locked "$source" "$repo" "$target" "$folder" "$kept" "$stamp"
}
quorvane_sdl_build_locked() {  # SOURCE REPO TARGET FOLDER KEPT STAMP, with quorvane_sdl_target's settings
  local source=$1 repo=$2 target=$3 folder=$4 kept=$5 stamp=$6 root prefix maps
  root=$(dirname "$source")
  prefix="$root/$folder"
  # A build counts once it holds its stamp, which it is given last.
  if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$stamp" ]; then
    echo "$prefix"
    return 0
  fi
  maps=$(quorvane_sdl_path_maps "$root" "$target" "$folder") || return 1
  local checks="configure checks from $kept"
  [ -n "$kept" ] || checks="running every configure check, which takes minutes: $repo/cmake/sdl/$target.cmake holds none for this SDL, compiler and options"
  echo "Building SDL for $target (once for these settings; cached in $prefix; $checks)" >&2
  # What an interrupted build left, which nothing uses.
  rm -rf "$prefix" "$prefix.build"
  if ! quorvane_sdl_compile "$source" "$prefix" "$maps${QUORVANE_SDL_CFLAGS:+ }$QUORVANE_SDL_CFLAGS" "$kept" >"$prefix.log" 2>&1; then
    echo "SDL's build for $target failed; its log: $prefix.log" >&2
    return 1
  fi
  rm -rf "$prefix.build"
  echo "$stamp" >"$prefix/.complete"
  echo "$prefix"
}

# Configures, compiles and installs SDL from SOURCE into PREFIX, building in
# PREFIX.build: quorvane_sdl_compile SOURCE PREFIX C_FLAGS [KEPT_CHECKS]
quorvane_sdl_compile() {
  quorvane_sdl_configure "$3" "$1" "$2.build" "$2" ${4:+-C "$4"} &&
    cmake --build "$2.build" -j"$(nproc)" && cmake --install "$2.build"
}

# SDL for each of the other targets; every script that needs one calls these,
# so all of them with the same settings share one cached build. quorvane_sdl_windows REPO
quorvane_sdl_windows() { quorvane_sdl_build "$1" windows-x86_64; }
quorvane_sdl_web() { quorvane_sdl_build "$1" web; }
