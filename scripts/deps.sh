# shellcheck shell=bash
# The package lists below are read by the scripts that source this file.
# shellcheck disable=SC2034
# The packages the scripts need and how they install them. Sourced by every
# script that builds.

# Whether this is a Debian or Ubuntu machine, whose packages the scripts install.
quorvane_has_apt() { command -v apt-get >/dev/null && command -v dpkg-query >/dev/null; }

# Installs the Debian/Ubuntu packages named in "$@" that are not installed yet,
# through sudo when not root.
quorvane_install() {
  if ! quorvane_has_apt; then
    # Not Debian or Ubuntu: say what is needed, then build with what is there.
    echo "No apt-get here, so nothing is installed; Quorvane needs CMake >= 3.20, a C++20 compiler, SDL2, libpng, giflib (the tests: GoogleTest, Google Benchmark, Xvfb, xdotool, ImageMagick) - Fedora: dnf install cmake gcc-c++ SDL2-devel libpng-devel giflib-devel gtest-devel google-benchmark-devel; Arch: pacman -S cmake gcc sdl2 libpng giflib gtest benchmark; macOS: brew install cmake sdl2 libpng giflib googletest google-benchmark" >&2
    return 0
  fi
  local missing=() pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "need root or sudo to install: ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building the program needs.
QUORVANE_BUILD_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgif-dev libgtest-dev libbenchmark-dev
  libgl1-mesa-dri libglx-mesa0)

# What the test suite needs on top: a private X server, the tools that find
# and photograph windows and those that list the server's clients and windows
# when a window does not come (x11-utils), valgrind, clang with libFuzzer and
# its linters, the linters of the shell and the Python scripts, and ccache,
# which keeps the test builds' compiler output.
QUORVANE_TEST_PACKAGES=(xvfb xauth xdotool imagemagick x11-utils libx11-dev valgrind
  clang libclang-rt-dev clang-format clang-tidy shellcheck flake8 ccache)

# What the Windows build needs: the mingw-w64 cross compilers, and the tools
# that fetch and unpack SDL's source package (libsdl2-dev tells its version),
# and the tools that render the icon (rsvg-convert) and make the .ico (icotool);
# Emscripten and python3 for the explorer's single file the zip carries (and
# npm for its bundler, see quorvane_web_tools).
QUORVANE_WINDOWS_PACKAGES=(cmake make g++-mingw-w64-x86-64-posix dpkg-dev libsdl2-dev zip git librsvg2-bin icoutils
  emscripten python3)

# What testing the Windows build needs on top: Wine, unzip for the zip, and
# Debian's Chromium that opens the explorer's file from it.
QUORVANE_WINDOWS_TEST_PACKAGES=(wine wine64 unzip chromium)

# What the browser build needs: Emscripten, and SDL's source package as above;
# python3 serves the site (and npm installs the pages' bundler, see
# quorvane_web_tools).
QUORVANE_WEB_PACKAGES=(cmake make emscripten dpkg-dev libsdl2-dev python3 brotli)

# What testing the browser build needs on top: Debian's Chromium (Playwright
# drives it; Node.js and npm come with it when missing, see scripts/test), the
# Java runtime the Nu Html Checker runs on, xmllint (libxml2-utils), which
# validates the SCORM package's manifest against its schemas, and zbarimg
# (zbar-tools), which reads the QR codes back, from the printed pages as
# pdftoppm (poppler-utils) draws them.
QUORVANE_WEB_TEST_PACKAGES=(chromium default-jre-headless libxml2-utils zbar-tools poppler-utils)

# What building the Debian package needs: the programs' build (no test
# libraries), dpkg's tools for the control file and the archive, rsvg-convert
# for the icon's PNGs, git for the last commit's time, and Emscripten and
# python3 for the explorer's single file (and npm for its bundler, see
# quorvane_web_tools).
QUORVANE_PACKAGE_PACKAGES=(cmake make g++ pkg-config libsdl2-dev libpng-dev libgif-dev dpkg-dev librsvg2-bin git
  emscripten python3)

# What testing the package needs on top: lintian, debootstrap for the clean
# Debian root it is installed into, the desktop entries' and the metainfo's
# validators, xprop (x11-utils) for the installed window's class, and Debian's
# Chromium that opens the installed explorer.
QUORVANE_PACKAGE_TEST_PACKAGES=(lintian debootstrap desktop-file-utils appstream x11-utils chromium)
