# libpng is cross-built by scripts/build-libpng.sh into the build tree (or, on
# Windows, found wherever CMAKE_PREFIX_PATH points); zlib comes with the toolchain.
find_package(ZLIB REQUIRED)
find_path(PNG_INCLUDE_DIR png.h PATHS ${CMAKE_BINARY_DIR}/deps/libpng/include
          NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_path(PNG_INCLUDE_DIR png.h)
find_library(PNG_LIBRARY NAMES png16 libpng16 libpng16_static
             PATHS ${CMAKE_BINARY_DIR}/deps/libpng/lib
             NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_library(PNG_LIBRARY NAMES png16 libpng16 libpng16_static)
if(NOT PNG_INCLUDE_DIR OR NOT PNG_LIBRARY)
  message(FATAL_ERROR "libpng 1.6 not found: run scripts/build-libpng.sh ${CMAKE_BINARY_DIR}")
endif()
add_library(PNG::PNG STATIC IMPORTED)
set_target_properties(PNG::PNG PROPERTIES
  IMPORTED_LOCATION ${PNG_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${PNG_INCLUDE_DIR}
  INTERFACE_LINK_LIBRARIES ZLIB::ZLIB)

option(BUILD_TESTING "Build the tests and benchmarks" ON)
if(BUILD_TESTING)
  enable_testing()
  set(GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
endif()
