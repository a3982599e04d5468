# Cross build for 64-bit ARM with Debian's cross compiler (g++-aarch64-linux-gnu); the
# programs and tests run under qemu-aarch64 (qemu-user), so ctest runs them as usual.
#   cmake -S . -B build-arm64 -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake \
#         -DABB_BUILD_UI=OFF -DABB_GTEST_SOURCE=/usr/src/googletest
# GoogleTest is built from source in the build folder: the installed library is for the
# build machine.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The target's libraries (the dynamic loader, libstdc++) come from the cross sysroot.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)

# nlohmann-json is header-only and the same for every architecture: the build machine's
# copy serves (Debian installs it for the build machine only).
set(nlohmann_json_DIR /usr/share/cmake/nlohmann_json CACHE PATH "nlohmann-json's CMake package (host copy)")
