# The installation: the self-contained program folder under lib/cabrivo, and
# links on the PATH into it, so the program still finds its files beside its
# own executable. `cmake --install build --prefix /usr` (or /opt/cabrivo) puts
# it in place; `cmake --build build --target package` wraps it in a .deb.
set(CABRIVO_INSTALL_FOLDER lib/cabrivo)

install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo/ DESTINATION ${CABRIVO_INSTALL_FOLDER}
  USE_SOURCE_PERMISSIONS PATTERN .keep EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CABRIVO_INSTALL_FOLDER} RENAME readme.txt)
install(TARGETS cabrivo lumicmd srcscan RUNTIME DESTINATION ${CABRIVO_INSTALL_FOLDER})
install(TARGETS pathcfg RUNTIME DESTINATION ${CABRIVO_INSTALL_FOLDER}/plugins)
# liblumictl.so.MAJOR.MINOR.PATCH with its links liblumictl.so.MAJOR (the
# soname) and liblumictl.so, the name Cabrivo opens. lumicmd has the control
# built in and needs none of them.
install(TARGETS lumictl LIBRARY DESTINATION ${CABRIVO_INSTALL_FOLDER})

foreach(program cabrivo lumicmd srcscan plugins/pathcfg)
  get_filename_component(name ${program} NAME)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK \"../${CABRIVO_INSTALL_FOLDER}/${program}\"
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${name}\" SYMBOLIC)")
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/packaging/man/cabrivo.1 ${PROJECT_SOURCE_DIR}/packaging/man/lumicmd.1
  DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/cabrivo-editor.desktop DESTINATION share/applications)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cabrivo)
set(CPACK_PACKAGE_VERSION "3.1~beta")
set(CPACK_PACKAGE_CONTACT "Cabrivo developers <cabrivo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade cabinet control-panel viewer for MAME")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Shows an arcade cabinet's control panel with what every button does in
the MAME game about to start, lights the game's buttons on lamp controllers
and prints the panel into a picture for a front end. Started without
arguments it is the layout editor.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The libraries the programs link, found by dpkg-shlibdeps; liblumictl is the
# package's own.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CABRIVO_PROGRAM_FOLDER})
# Read at run time, not linked: the fonts the layouts are measured with, and
# xdg-open for the editor's help.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "mame")
include(CPack)
