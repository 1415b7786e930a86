#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
set -euo pipefail
need=()
# qt6-base-dev and fonts-dejavu-core: the window backend and the printed report;
# fonts-dejavu-extra: DejaVu Sans Condensed, the face of the window's sheets and
# of the printed report's text;
# poppler-utils: tests read the PDF report; clang and libclang-rt-14-dev: the
# clang build and the fuzz targets; locales: tests compile a German locale to
# show that a German desktop keeps the decimal point; xvfb, x11-utils and
# openbox: the window tests on a real X display (Xvfb), read back with
# xwininfo and xprop, under a window manager that frames the window;
# xdotool: those tests click as a person does, through the X server, where
# the window manager sees the click;
# strace and valgrind: bench/instructions.sh counts system calls and
# instructions; hyperfine: the whole-process timings of bench/README.md;
# fuse3 and libfuse3-dev: a test mounts a file system that keeps attributes
# for a while, as sshfs and NFS do, to show that the save check sees another
# host's save; pkg-config finds libfuse3 for the build.
for p in g++ cmake make libgtest-dev libgmock-dev libbenchmark-dev libcminpack-dev \
         qt6-base-dev fonts-dejavu-core fonts-dejavu-extra poppler-utils clang libclang-rt-14-dev locales \
         xvfb x11-utils openbox xdotool strace valgrind hyperfine fuse3 libfuse3-dev pkg-config; do
  dpkg -s "$p" >/dev/null 2>&1 || need+=("$p")
done
if [ ${#need[@]} -gt 0 ]; then
  echo "installing: ${need[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${need[@]}"
fi
