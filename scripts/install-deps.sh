#!/usr/bin/env bash
# Installs the distribution packages Quorvel builds and runs with (Debian 12).
# With --tests also what only the tests need: a sound server of their own
# (never installed for running the program: a desktop brings its own, and a
# second one could replace it). Safe to run again: packages already present
# are left alone.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config clang ccache
    qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-qpa-plugins libqt6opengl6-dev libgl-dev
    qt6-webengine-dev qt6-webchannel-dev
    gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-pulseaudio
    libsqlite3-dev sqlite3 libicu-dev
    libespeak-ng-dev espeak-ng-data espeak-ng libmp3lame-dev lame
    ffmpeg libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev
    libbenchmark-dev hyperfine libtag1-dev
    xvfb xauth fonts-wqy-zenhei fonts-wqy-microhei fonts-liberation2 fonts-dejavu-core
)
if [ "${1:-}" = "--tests" ]; then
    # pdftotext and pdfinfo read the printed export.
    packages+=(pulseaudio pulseaudio-utils poppler-utils)
fi

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
