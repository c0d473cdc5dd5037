# `cmake --install` installs, beside the `overtake` command, the engine and the vehicle framework
# as a CMake package (headers, static libraries, OvertakeConfig.cmake), so a project of its own
# builds a car on the framework without the game.

include(CMakePackageConfigHelpers)

set(OVERTAKE_PACKAGE_TARGETS engine)
if(TARGET vehicle_framework)
  list(APPEND OVERTAKE_PACKAGE_TARGETS vehicle_framework)
endif()
set(OVERTAKE_PACKAGE_DESKTOP FALSE)
if(TARGET engine_desktop)
  list(APPEND OVERTAKE_PACKAGE_TARGETS engine_desktop)
  set(OVERTAKE_PACKAGE_DESKTOP TRUE)
endif()

# In the tree the same names as outside, so an example builds either way.
foreach(target IN LISTS OVERTAKE_PACKAGE_TARGETS)
  add_library(Overtake::${target} ALIAS ${target})
endforeach()

set(OVERTAKE_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Overtake)
install(TARGETS ${OVERTAKE_PACKAGE_TARGETS} EXPORT OvertakeTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/overtake)
# Headers keep their paths, as the sources include them ("engine/core/Runtime.h").
install(DIRECTORY engine vehicle-framework DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/overtake
  FILES_MATCHING PATTERN "*.h")
install(EXPORT OvertakeTargets NAMESPACE Overtake:: DESTINATION ${OVERTAKE_CMAKE_DIR})
configure_package_config_file(cmake/OvertakeConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/OvertakeConfig.cmake INSTALL_DESTINATION ${OVERTAKE_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OvertakeConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OvertakeConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/OvertakeConfigVersion.cmake DESTINATION ${OVERTAKE_CMAKE_DIR})
