# The installation: the self-contained program folder under lib/cabrivo, and
# links on the PATH into it, so the program still finds its files beside its
# own executable. `cmake --install build --prefix /usr` (or /opt/cabrivo) puts
# it in place; `cmake --build build --target package` wraps it in a .deb.
set(CABRIVO_INSTALL_FOLDER lib/cabrivo)

# The demo's data, without its stand-in MAME folder and its options, which
# point at that folder: an installation starts unconfigured, with the options
# delivered to new installations (the first start leads through "Parsing
# Options", proposing Debian's MAME).
install(DIRECTORY ${PROJECT_SOURCE_DIR}/demo/ DESTINATION ${CABRIVO_INSTALL_FOLDER}
  USE_SOURCE_PERMISSIONS
  PATTERN .keep EXCLUDE
  PATTERN mame EXCLUDE
  PATTERN options.cfg EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/options.cfg DESTINATION ${CABRIVO_INSTALL_FOLDER})
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CABRIVO_INSTALL_FOLDER} RENAME readme.txt)
install(TARGETS cabrivo lumicmd srcscan RUNTIME DESTINATION ${CABRIVO_INSTALL_FOLDER})
install(TARGETS pathcfg RUNTIME DESTINATION ${CABRIVO_INSTALL_FOLDER}/plugins)
# liblumictl.so.MAJOR.MINOR.PATCH with its links liblumictl.so.MAJOR (the
# soname) and liblumictl.so, in lib/ of the program folder, and the link
# liblumictl.so beside the executable, the name Cabrivo opens. The library is
# private, opened by path: one folder below lib/cabrivo it is no business of
# ldconfig, and the package needs no maintainer script for it. lumicmd has
# the control built in and needs none of them.
install(TARGETS lumictl LIBRARY DESTINATION ${CABRIVO_INSTALL_FOLDER}/lib)
install(CODE "
  file(CREATE_LINK \"lib/$<TARGET_SONAME_FILE_NAME:lumictl>\"
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CABRIVO_INSTALL_FOLDER}/liblumictl.so\" SYMBOLIC)")

foreach(program cabrivo lumicmd srcscan plugins/pathcfg)
  get_filename_component(name ${program} NAME)
  install(CODE "
    file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(CREATE_LINK \"../${CABRIVO_INSTALL_FOLDER}/${program}\"
         \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/${name}\" SYMBOLIC)")
endforeach()

# Manual pages and the changelog compressed as Debian keeps them (gzip -9n:
# no name or time inside, so the same sources give the same package).
find_program(GZIP gzip REQUIRED)
set(CABRIVO_PACKAGE_FILES ${CMAKE_BINARY_DIR}/packaging)
set(CABRIVO_DEB_VERSION "3.1~beta")
set(CABRIVO_DEB_RELEASE 1)
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.Debian.in ${CABRIVO_PACKAGE_FILES}/changelog.Debian @ONLY)
set(COMPRESSED "")
foreach(source man/cabrivo.1 man/lumicmd.1 man/pathcfg.1 man/srcscan.1 changelog.Debian)
  get_filename_component(name ${source} NAME)
  if(EXISTS ${PROJECT_SOURCE_DIR}/packaging/${source})
    set(input ${PROJECT_SOURCE_DIR}/packaging/${source})
  else()
    set(input ${CABRIVO_PACKAGE_FILES}/${name})
  endif()
  add_custom_command(OUTPUT ${CABRIVO_PACKAGE_FILES}/${name}.gz
    COMMAND ${GZIP} -9nc ${input} > ${CABRIVO_PACKAGE_FILES}/${name}.gz
    DEPENDS ${input} VERBATIM)
  list(APPEND COMPRESSED ${CABRIVO_PACKAGE_FILES}/${name}.gz)
endforeach()
add_custom_target(packaging_files ALL DEPENDS ${COMPRESSED})
install(FILES ${CABRIVO_PACKAGE_FILES}/cabrivo.1.gz ${CABRIVO_PACKAGE_FILES}/lumicmd.1.gz
  ${CABRIVO_PACKAGE_FILES}/pathcfg.1.gz ${CABRIVO_PACKAGE_FILES}/srcscan.1.gz
  DESTINATION share/man/man1)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/cabrivo-editor.desktop DESTINATION share/applications)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/cabrivo.svg DESTINATION share/icons/hicolor/scalable/apps)

# The documentation a user of the package reads, in Debian's place for it.
set(CABRIVO_DOC_FOLDER share/doc/cabrivo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/frontends.md
  ${PROJECT_SOURCE_DIR}/docs/options.md ${PROJECT_SOURCE_DIR}/packaging/copyright
  ${CABRIVO_PACKAGE_FILES}/changelog.Debian.gz
  DESTINATION ${CABRIVO_DOC_FOLDER})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/examples DESTINATION ${CABRIVO_DOC_FOLDER})
# lintian's overrides, each with its reason in the file.
install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides DESTINATION share/lintian/overrides RENAME cabrivo)

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cabrivo)
set(CPACK_PACKAGE_VERSION ${CABRIVO_DEB_VERSION})
# The Debian revision makes the changelog a Debian one (changelog.Debian.gz).
set(CPACK_DEBIAN_PACKAGE_RELEASE ${CABRIVO_DEB_RELEASE})
set(CPACK_PACKAGE_CONTACT "Cabrivo developers <cabrivo@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade cabinet control-panel viewer for MAME")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Shows an arcade cabinet's control panel with what every button does in
the MAME game about to start, lights the game's buttons on lamp controllers
and prints the panel into a picture for a front end. Started without
arguments it is the layout editor.")
# A helper of emulator front ends, not a game itself.
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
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
# Directories as Debian wants them (0755), whatever the umask of the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
