# shellcheck shell=bash
# SDL for targets the distribution has no library for (the browser, Windows),
# built from the distribution's own libsdl2 source package: the version the
# native build links. Sourced by scripts/web, scripts/windows and scripts/test;
# the option lists come from scripts/deps.sh.
#
# Everything lives in a cache outside the clone, by version and target:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/quorvane/sdl2-VERSION/source   the unpacked source
#   ${XDG_CACHE_HOME:-$HOME/.cache}/quorvane/sdl2-VERSION/TARGET   an installed build
# The source is fetched through a private apt configuration (its own deb-src
# list, package lists and download cache), so the system's apt sources are not
# touched; apt checks the download against the archive's signed index.

quorvane_cache_dir() { echo "${XDG_CACHE_HOME:-$HOME/.cache}/quorvane"; }

# The source version of the installed libsdl2-dev, e.g. 2.26.5+dfsg-1.
quorvane_sdl_version() {
  dpkg-query -W -f='${source:Version}' libsdl2-dev 2>/dev/null ||
    { echo "libsdl2-dev is not installed; it tells which SDL version to build" >&2; return 1; }
}

# The deb-src lines for this system's own archive, from /etc/os-release.
quorvane_deb_src_list() {
  local id codename
  id=$(. /etc/os-release && echo "${ID:-}")
  codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
  [ -n "$codename" ] || { echo "cannot tell the distribution's release from /etc/os-release" >&2; return 1; }
  case "$id" in
  debian)
    local key=/usr/share/keyrings/debian-archive-keyring.gpg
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

# Prints the folder of the unpacked libsdl2 source, fetching it when missing.
quorvane_sdl_source() {
  local version root apt
  version=$(quorvane_sdl_version) || return 1
  root="$(quorvane_cache_dir)/sdl2-$version"
  if [ -f "$root/source/CMakeLists.txt" ]; then
    echo "$root/source"
    return 0
  fi
  apt="$root/apt"
  rm -rf "$apt" "$root/source" && mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial" "$apt/fetch" || return 1
  quorvane_deb_src_list >"$apt/sources.list" || return 1
  local options=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=-"
    -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o "APT::Sandbox::User=$(id -un)"
    -o "Debug::NoLocking=1")
  echo "Fetching SDL $version's source package (private apt lists in $apt)" >&2
  apt-get "${options[@]}" update -qq >&2 || return 1
  # --download-only: apt checks each file against the signed index; dpkg-source unpacks.
  (cd "$apt/fetch" && apt-get "${options[@]}" source --download-only -qq "libsdl2=$version" >&2) || return 1
  local dsc
  dsc=$(ls "$apt/fetch"/libsdl2_*.dsc) || return 1
  dpkg-source -x "$dsc" "$root/source" >"$apt/unpack.log" 2>&1 ||
    { cat "$apt/unpack.log" >&2; return 1; }
  rm -f "$root"/*.orig.tar.*  # dpkg-source's link to the upstream tarball
  echo "$root/source"
}

# Builds and installs SDL for one target when it is not cached yet, and prints
# the install prefix: quorvane_sdl_build TARGET TOOLCHAIN_FILE C_FLAGS [CMAKE_OPTION...]
# TARGET names the build (web, windows-x86_64); C_FLAGS are SDL's extra C flags.
quorvane_sdl_build() {
  local target=$1 toolchain=$2 extra=$3 source prefix root cflags stamp
  shift 3
  source=$(quorvane_sdl_source) || return 1
  root=$(dirname "$source")
  prefix="$root/$target"
  # The cache's paths are mapped to fixed names in everything compiled (file
  # names in messages and debug data), so every machine builds the same bytes
  # and no home folder is shown. The fixed names mirror the cache's layout, so
  # the maps agree whichever one a compiler tries first ($prefix is a prefix of
  # $prefix.build).
  local fixed
  fixed="/$(basename "$root")"
  case "$root" in
  *[[:space:]=]*)
    echo "SDL's cache folder $root has a space or '=' in its path, which the compiler's path maps cannot hold; set XDG_CACHE_HOME to another folder" >&2
    return 1
    ;;
  esac
  cflags="-ffile-prefix-map=$source=$fixed/source -ffile-prefix-map=$prefix.build=$fixed/$target.build"
  cflags+=" -ffile-prefix-map=$prefix=$fixed/$target${extra:+ }$extra"
  # What it was built with is kept with it (the toolchain by content, so any
  # clone matches; the flags with their path maps): other settings, a new build.
  stamp="$(sha256sum <"$toolchain" | cut -d' ' -f1) C_FLAGS=$cflags $*"
  if [ -f "$prefix/.complete" ] && [ "$(cat "$prefix/.complete")" = "$stamp" ]; then
    echo "$prefix"
    return 0
  fi
  echo "Building SDL for $target (once; cached in $prefix)" >&2
  rm -rf "$prefix" "$prefix.build"
  cmake -S "$source" -B "$prefix.build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_C_FLAGS="$cflags" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
    "$@" >"$prefix.log" 2>&1 &&
    cmake --build "$prefix.build" -j"$(nproc)" >>"$prefix.log" 2>&1 &&
    cmake --install "$prefix.build" >>"$prefix.log" 2>&1 ||
    { echo "SDL's build for $target failed; its log: $prefix.log" >&2; return 1; }
  rm -rf "$prefix.build"
  echo "$stamp" >"$prefix/.complete"
  echo "$prefix"
}

# SDL for each of the other targets, with the options the program needs there;
# every script that needs one calls these, so all of them share one cached build.
# ROOT is the repository, whose toolchain files they use.
quorvane_sdl_windows() {  # quorvane_sdl_windows ROOT
  quorvane_sdl_build windows-x86_64 "$1/cmake/toolchains/windows-x86_64.cmake" "" "${QUORVANE_SDL_UNUSED[@]}"
}
quorvane_sdl_web() {  # quorvane_sdl_web ROOT
  quorvane_emscripten_env
  quorvane_sdl_build web "$1/cmake/toolchains/web.cmake" "$QUORVANE_SDL_CFLAGS_WEB" \
    "${QUORVANE_SDL_UNUSED[@]}" "${QUORVANE_SDL_UNUSED_WEB[@]}"
}

# emcc runs JavaScript tools that need Debian's Node.js modules (acorn), also
# when the node on PATH is another one.
quorvane_emscripten_env() { export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}; }
