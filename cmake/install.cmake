# Installs the program as a Debian tool is: the binary, its CAD module where it is built, its man
# page, its bash completion and the browser page where it was built; `make uninstall` removes what the install manifest lists;
# `make deb` packs the same files as a .deb (CPack). PREFIX and DESTDIR work as for any CMake
# project (cmake --install --prefix, DESTDIR in the environment).
include(GNUInstallDirs)

# The version, from the one place the program reads it.
file(STRINGS ${CMAKE_SOURCE_DIR}/src/core/limits.h version_line REGEX "kProgramVersion = ")
string(REGEX MATCH "[0-9]+\\.[0-9]+" KESTREL_VERSION "${version_line}")

install(TARGETS kestrel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The CAD module goes into the program's own folder under lib/ (as Debian keeps a program's
# private modules), where the program looks for it relative to its own file; a program run
# from the build folder finds it beside itself.
if(TARGET kestrel_cad_module)
  set(KESTREL_CAD_MODULE_DIR lib/kestrel)
  file(RELATIVE_PATH module_from_program /${CMAKE_INSTALL_BINDIR} /${KESTREL_CAD_MODULE_DIR})
  target_compile_definitions(kestrel_cad PRIVATE
                             KESTREL_CAD_MODULE_FROM_PROGRAM="${module_from_program}")
  # Read, not executed: a module is loaded by the program.
  install(TARGETS kestrel_cad_module LIBRARY DESTINATION ${KESTREL_CAD_MODULE_DIR}
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endif()

# The man page is generated from docs/man/kestrel.1.scd with scdoc and kept in the repository,
# so a machine without scdoc installs it too; a test checks that it is current. Installed
# compressed, as Debian's are.
set(MAN_PAGE ${CMAKE_BINARY_DIR}/kestrel.1.gz)
add_custom_command(OUTPUT ${MAN_PAGE}
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/docs/man/kestrel.1 > ${MAN_PAGE}
  DEPENDS ${CMAKE_SOURCE_DIR}/docs/man/kestrel.1 VERBATIM)
add_custom_target(kestrel_man DEPENDS ${MAN_PAGE})
# Built with the program, so that whatever built it may install it.
add_dependencies(kestrel kestrel_man)
install(FILES ${MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

install(FILES ${CMAKE_SOURCE_DIR}/tools/completion/kestrel.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kestrel)

# The page is built by `make web` in its own folder; it is installed when it is there at
# install time (no empty folder otherwise).
set(PAGE ${KESTREL_WEB_BUILD_DIR}/index.html)
install(CODE "
  if(EXISTS \"${PAGE}\")
    file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/kestrel\"
         TYPE FILE FILES \"${PAGE}\")
  else()
    message(STATUS \"The page is not built (make web): not installed\")
  endif()")

# CPack rewrites install_manifest.txt with its own staging install, so `make install` keeps its
# list as installed-files.txt.
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/installed-files.txt
          -P ${CMAKE_SOURCE_DIR}/cmake/uninstall.cmake
  COMMENT "Removing the files of the last install")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestrel)
set(CPACK_PACKAGE_VERSION ${KESTREL_VERSION})
set(CPACK_PACKAGE_CONTACT "The Kestrel's developers <kestrel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "NACA wing sections as coordinate files for analysis and drafting programs")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "NACA wing sections as coordinate files for analysis and drafting programs\n"
    "The Kestrel generates the ordinates of NACA 4-digit, 5-digit, modified,\n"
    "16-, 6- and 6A-series and biconvex sections and writes them for XFOIL,\n"
    "ISES, Eppler, Gmsh, OpenVSP, CAD programs and more, from a console dialogue\n"
    "or the command line.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Without the CAD module the program is linked statically and needs no other package to run.
# With it, the program takes the shared C runtime and the module OpenCASCADE's libraries:
# dpkg-shlibdeps (dpkg-dev) names the packages that bring them.
if(TARGET kestrel_cad_module)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xfoil, gmsh, bash-completion")
set(CPACK_STRIP_FILES ON)
include(CPack)
