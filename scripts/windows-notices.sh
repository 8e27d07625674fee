#!/usr/bin/env bash
# Writes the licences of what the Windows ZIP bundles into its folder
# STAGE: THIRD-PARTY-NOTICES.txt, naming each component, its version, its
# licence and where its source is, and the licence texts in licenses/.
# QT_DSC is the Debian source package from which Qt was built.
#
#     windows-notices.sh STAGE QT_DSC
set -euo pipefail
stage="$1"
qt_dsc="$2"

version_of() { dpkg-query -W -f='${Version}' "$1"; }
field_of() { sed -n "s/^$2: //p" "$1" | head -n 1; }

qt_version=$(field_of "$qt_dsc" Version)
translations_version=$(version_of qt6-translations-l10n)
gcc_version=$(version_of gcc-mingw-w64-x86-64-posix-runtime)
mingw_version=$(version_of mingw-w64-x86-64-dev)
fonts_version=$(version_of fonts-morisawa-bizud-gothic)

licences="$stage/licenses"
mkdir -p "$licences"
cp /usr/share/common-licenses/LGPL-3 "$licences/LGPL-3.0.txt"
cp /usr/share/common-licenses/GPL-3 "$licences/GPL-3.0.txt"
# The exception's text, as Debian's GCC for MinGW-w64 carries it.
awk '/^GCC RUNTIME LIBRARY EXCEPTION$/ { on = 1 }
     on && /^libquadmath/ { exit }
     on { print }' /usr/share/doc/gcc-mingw-w64-base/copyright >"$licences/GCC-RLE-3.1.txt"
grep -q "No Weakening of GCC Copyleft" "$licences/GCC-RLE-3.1.txt" || {
    echo "the GCC Runtime Library Exception was not found in gcc-mingw-w64-base's copyright" >&2
    exit 1
}
# winpthreads' own part of the mingw-w64 copyright file, with the licence
# texts it names.
awk 'BEGIN { RS = ""; ORS = "\n\n" }
     /^Files: mingw-w64-libraries\/winpthreads\// || /^License: (expat|BSD-3-clause)\n/' \
    /usr/share/doc/mingw-w64-x86-64-dev/copyright >"$licences/winpthreads.txt"
for part in "Files: mingw-w64-libraries/winpthreads/" "License: expat" \
    "Permission is hereby granted" "Redistribution and use in source and binary forms"; do
    grep -qF "$part" "$licences/winpthreads.txt" || {
        echo "winpthreads' licence lacks \"$part\"; mingw-w64-x86-64-dev's copyright has changed" >&2
        exit 1
    }
done

cat >"$stage/THIRD-PARTY-NOTICES.txt" <<NOTICES
exprtree for Windows bundles the following components, each as the
separate files named, unchanged. Their licences are in licenses/ and
fonts/.

Qt $qt_version (Qt6Core.dll, Qt6Gui.dll, Qt6Widgets.dll, platforms/, styles/)
  Licence: GNU Lesser General Public License version 3
           (licenses/LGPL-3.0.txt, with licenses/GPL-3.0.txt, on which it builds)
  Source:  Debian 12's source package qt6-base $qt_version, built for
           MinGW-w64 by scripts/build-windows-window.sh of exprtree's
           source, with the options given there; the source package is at
           https://snapshot.debian.org/package/qt6-base/$qt_version/
           and is had with "apt-get source qt6-base=$qt_version".
           You may replace these DLLs with your own build of Qt 6.4.

Qt's Japanese translations $translations_version (translations/qtbase_ja.qm)
  Licence: GNU Lesser General Public License version 3 (licenses/LGPL-3.0.txt)
  Source:  Debian 12's source package qt6-translations $translations_version

GCC runtime libraries $gcc_version (libgcc_s_seh-1.dll, libstdc++-6.dll)
  Licence: GNU General Public License version 3 with the GCC Runtime
           Library Exception version 3.1 (licenses/GPL-3.0.txt,
           licenses/GCC-RLE-3.1.txt)
  Source:  Debian 12's source package gcc-mingw-w64 $gcc_version

winpthreads of mingw-w64 $mingw_version (libwinpthread-1.dll)
  Licence: MIT (expat), and the BSD 3-clause licence for its pthread.h
           (licenses/winpthreads.txt)
  Source:  Debian 12's source package mingw-w64 $mingw_version

BIZ UD Gothic and BIZ UD Mincho $fonts_version (fonts/)
  Licence: SIL Open Font License 1.1 (fonts/LICENSE-BIZ-UD.txt)
  Source:  Debian 12's source packages fonts-morisawa-bizud-gothic and
           fonts-morisawa-bizud-mincho
NOTICES
