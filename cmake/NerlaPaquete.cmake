# The Debian package: `cpack -G DEB` in a build tree makes nerla-organizer_<version>_<arch>.deb from
# the install rules (both programs, the sounds, the help, the launcher and the icon).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nerla-organizer)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Nerla Organizer")
set(CPACK_PACKAGE_CONTACT "Nerla Organizer <${NERLA_MAIL_EN}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "reminder scheduler for the desktop")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Nerla Organizer stays in the system tray, keeps your reminders (once, daily,
weekly, monthly, yearly, several times a day or at start-up) and fires them on
time with a notification, a sound and an alert window with snooze. Every text
exists in English and Spanish.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NERLA_WEB_SITE}")
# The libraries the programs link are found by dpkg-shlibdeps; what Qt and GStreamer load as
# plugins is not: the SVG icons (Qt's image plugin) and the decoders of every sound format the
# Sound Manager offers (mp3, wav, au: good; aiff: bad; wma: the asf demuxer of ugly and the decoder
# of libav) with playbin itself (base).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6svg6, gstreamer1.0-plugins-base, gstreamer1.0-plugins-good, gstreamer1.0-plugins-bad, \
gstreamer1.0-plugins-ugly, gstreamer1.0-libav")
# Qt's own texts (standard buttons and dialogs) in Spanish; without them those stay in English.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
set(CPACK_STRIP_FILES ON)
# cpack's DEB staging installs with DESTDIR under this prefix, so the install script's launcher
# names /usr/bin/Organizer, never the staging folder (the package test checks both).
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# cpack packages what was built and builds nothing itself (make install would otherwise build every
# test and benchmark first); cmake --install never builds either.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
include(CPack)
