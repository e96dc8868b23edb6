# make install: the command, the shared library with its soname links, the
# public header, a CMake package (find_package(Velgrin) gives the imported
# target Velgrin::velgrin), a pkg-config file, and the README and the list of
# messages. Kept apart from the build rules, so that platform branches there
# and the install rules here stay independent.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(VELGRIN_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Velgrin)

target_include_directories(velgrin PUBLIC $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

install(TARGETS velgrin EXPORT VelgrinTargets
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
install(TARGETS velgrin_cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(WIN32)
  # velgrin.dll loads the host's DLLs; without the host, the stand-ins serve
  # in their place.
  install(TARGETS ${VELGRIN_STANDIN_DLLS} EXPORT VelgrinTargets
    RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/include/velgrin.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/docs/messages.md
  DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/velgrin)

install(EXPORT VelgrinTargets NAMESPACE Velgrin::
  DESTINATION ${VELGRIN_CMAKE_DIR})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/VelgrinConfig.cmake.in
  ${PROJECT_BINARY_DIR}/VelgrinConfig.cmake
  INSTALL_DESTINATION ${VELGRIN_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/VelgrinConfigVersion.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/VelgrinConfig.cmake
  ${PROJECT_BINARY_DIR}/VelgrinConfigVersion.cmake
  DESTINATION ${VELGRIN_CMAKE_DIR})

# The pkg-config file finds the prefix from its own place, so that the tree
# may be installed with any --prefix and moved afterwards.
if(IS_ABSOLUTE ${CMAKE_INSTALL_LIBDIR})
  set(VELGRIN_PC_PREFIX ${CMAKE_INSTALL_PREFIX})
  set(VELGRIN_PC_LIBDIR ${CMAKE_INSTALL_LIBDIR})
else()
  file(RELATIVE_PATH VELGRIN_PC_UP /prefix/${CMAKE_INSTALL_LIBDIR}/pkgconfig /prefix)
  string(REGEX REPLACE "/$" "" VELGRIN_PC_UP "${VELGRIN_PC_UP}")
  set(VELGRIN_PC_PREFIX "\${pcfiledir}/${VELGRIN_PC_UP}")
  set(VELGRIN_PC_LIBDIR "\${prefix}/${CMAKE_INSTALL_LIBDIR}")
endif()
if(IS_ABSOLUTE ${CMAKE_INSTALL_INCLUDEDIR})
  set(VELGRIN_PC_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR})
else()
  set(VELGRIN_PC_INCLUDEDIR "\${prefix}/${CMAKE_INSTALL_INCLUDEDIR}")
endif()
configure_file(${PROJECT_SOURCE_DIR}/cmake/velgrin.pc.in
  ${PROJECT_BINARY_DIR}/velgrin.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/velgrin.pc
  DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
