# The Debian package: LinguaDesk (with LinguaPatch's image inside it), its
# shipped language list and interface texts, desktop entry, icons, AppStream
# metadata and man pages. `cpack -G DEB` in the build folder writes it.

set(LINGUA_VERSION 1.0.0)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(shipped ${CMAKE_BINARY_DIR}/share/linguadesk)

# LinguaDesk finds its shipped files at <program folder>/../share/linguadesk/,
# so the build tree gets them too.
configure_file(${PROJECT_SOURCE_DIR}/share/linguadesk/LinguaDesk.ini ${shipped}/LinguaDesk.ini COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/demo/LinguaDesk.xml ${shipped}/LinguaDesk.xml COPYONLY)

# Debian wants man pages and the changelog compressed without time stamps.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(source man/LinguaDesk.1 man/LinguaPatch.1 changelog)
  get_filename_component(name ${source} NAME)
  set(target ${CMAKE_BINARY_DIR}/packaging/${name}.gz)
  add_custom_command(OUTPUT ${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
    COMMAND ${GZIP} -9nc ${packaging}/${source} > ${target}
    DEPENDS ${packaging}/${source} VERBATIM)
  list(APPEND compressed ${target})
endforeach()
add_custom_target(package_files ALL DEPENDS ${compressed})

include(GNUInstallDirs)
install(TARGETS LinguaDesk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${shipped}/LinguaDesk.ini ${shipped}/LinguaDesk.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/linguadesk)
install(FILES ${packaging}/org.linguasuite.LinguaDesk.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${packaging}/org.linguasuite.LinguaDesk.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${packaging}/icons/org.linguasuite.LinguaDesk.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 24 32 48 64 128 256)
  install(FILES ${packaging}/icons/org.linguasuite.LinguaDesk-${size}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
    RENAME org.linguasuite.LinguaDesk.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/packaging/LinguaDesk.1.gz ${CMAKE_BINARY_DIR}/packaging/LinguaPatch.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${packaging}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/linguadesk)
install(FILES ${CMAKE_BINARY_DIR}/packaging/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/linguadesk)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME linguadesk)
set(CPACK_PACKAGE_VERSION ${LINGUA_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "The LinguaSuite developers <developers@linguasuite.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "translation editor for the language files of an installed application")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "LinguaDesk loads the XML language files of an installed application,\n"
  "shows every English sentence beside its translation and lets a\n"
  "translator search, filter, sort and edit them. It hands its edits on\n"
  "as a self-applying patch program (LinguaPatch), as text files or by mail.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
# spelling works with whatever Hunspell dictionaries are installed
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "hunspell-dictionary")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
