# cpack -G DEB: a Debian package of what `cmake --install` puts, its library dependencies taken
# from the program by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME tavo)
set(CPACK_PACKAGE_VENDOR "The Tavo developers")
# No address is given: the project has none to answer at.
set(CPACK_PACKAGE_CONTACT "The Tavo developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ball puzzle game with faces: line up coloured balls")
set(CPACK_PACKAGE_DESCRIPTION "Tavo is a single-player ball puzzle game with a Polish interface.
Coloured balls with faces travel along shortest free paths; lines or groups
of one colour vanish and score. Jokers, bombs, bonuses, streaks, rising
difficulty, a title screen with the best scores of each game type, sound.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The faces the game draws its text in: Arial's metric twin, and Tahoma or its stand-in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, fonts-dejavu-core")
# Tahoma itself, and xdg-open, which opens the help document in the player's browser.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
