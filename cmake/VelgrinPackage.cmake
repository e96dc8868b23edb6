# The release artifacts, each named with the project's version and written
# into VELGRIN_DIST_DIR by `make dist`:
#   Linux build:   package_tgz, the installed tree as a relocatable tarball;
#                  package_deb, a Debian package made with CPack;
#   Windows build: package_zip, velgrin.dll and velgrin.exe with the header
#                  and the documents, without the stand-in DLLs, since the
#                  host brings its own.
set(VELGRIN_DIST_DIR ${PROJECT_SOURCE_DIR}/dist CACHE PATH "Where make dist puts the release artifacts")
set(VELGRIN_MAINTAINER "Velgrin maintainers <maintainers@velgrin.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")
string(TOLOWER ${CMAKE_SYSTEM_NAME} VELGRIN_DIST_SYSTEM)
set(VELGRIN_DIST_NAME velgrin-${PROJECT_VERSION}-${VELGRIN_DIST_SYSTEM}-${CMAKE_SYSTEM_PROCESSOR})

if(WIN32)
  set(stage ${PROJECT_BINARY_DIR}/dist-stage)
  set(top ${stage}/${VELGRIN_DIST_NAME})
  # Notepad's line ends.
  configure_file(${PROJECT_SOURCE_DIR}/cmake/INSTALL-windows.txt.in ${stage}/INSTALL.txt
    @ONLY NEWLINE_STYLE CRLF)
  add_custom_target(package_zip
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${top}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${top}/include ${top}/docs
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:velgrin> $<TARGET_FILE:velgrin_cli>
      ${PROJECT_SOURCE_DIR}/README.md ${stage}/INSTALL.txt ${top}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/include/velgrin.h ${top}/include
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/docs/messages.md ${top}/docs
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELGRIN_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E tar cf ${VELGRIN_DIST_DIR}/${VELGRIN_DIST_NAME}.zip --format=zip
      ${VELGRIN_DIST_NAME}
    WORKING_DIRECTORY ${stage}
    COMMENT "Packing ${VELGRIN_DIST_DIR}/${VELGRIN_DIST_NAME}.zip"
    VERBATIM)
  add_dependencies(package_zip velgrin velgrin_cli)
  return()
endif()

set(CPACK_PACKAGE_NAME velgrin)
set(CPACK_PACKAGE_VENDOR Velgrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${VELGRIN_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts PPDX neutral files into input for the Corvane simulator")
# The long description, wrapped as Debian's control files want it.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Velgrin reads pure-component and mixture property data in the PPDX\n"
  "neutral format (constants, tables, IK-CAPE correlations, binary\n"
  "interaction parameters) and writes it as input for the Corvane process\n"
  "simulator: a partial input file in the simulator's keyword language or a\n"
  "file in its backup format. Every datum it cannot convert is reported in\n"
  "IKERROR.LOG.\n"
  "\n"
  "The package holds the command-line tool velgrin, the shared library\n"
  "libvelgrin with its header, and the CMake and pkg-config files to build\n"
  "against it.")
set(CPACK_PACKAGE_FILE_NAME ${VELGRIN_DIST_NAME})
set(CPACK_STRIP_FILES ON)
# The installed tree under one folder named like the tarball.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)

# velgrin_VERSION_ARCH.deb, the architecture as dpkg names it.
set(VELGRIN_DEB_ARCH amd64)
find_program(VELGRIN_DPKG dpkg)
if(VELGRIN_DPKG)
  execute_process(COMMAND ${VELGRIN_DPKG} --print-architecture
    OUTPUT_VARIABLE VELGRIN_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
endif()
set(VELGRIN_DEB_NAME velgrin_${PROJECT_VERSION}_${VELGRIN_DEB_ARCH}.deb)
set(CPACK_DEBIAN_FILE_NAME ${VELGRIN_DEB_NAME})
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${VELGRIN_DEB_ARCH})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# Depends lists the libraries that the binaries link, as dpkg-shlibdeps finds
# them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A shlibs file and the ldconfig trigger, for the library in the system's
# library folder.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_GENERATOR TGZ DEB)
include(CPack)

# package_tgz and package_deb run CPack in the build folder and copy its
# artifact into VELGRIN_DIST_DIR.
foreach(kind IN ITEMS tgz deb)
  if(kind STREQUAL "tgz")
    set(generator TGZ)
    set(artifact ${VELGRIN_DIST_NAME}.tar.gz)
  else()
    set(generator DEB)
    set(artifact ${VELGRIN_DEB_NAME})
  endif()
  add_custom_target(package_${kind}
    COMMAND ${CMAKE_CPACK_COMMAND} -G ${generator} --config ${PROJECT_BINARY_DIR}/CPackConfig.cmake
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELGRIN_DIST_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${artifact} ${VELGRIN_DIST_DIR}
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    VERBATIM)
  add_dependencies(package_${kind} velgrin velgrin_cli)
endforeach()
