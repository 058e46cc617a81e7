# Every outside library the build uses, found once, here, from the top CMakeLists (so the targets
# below are visible to every folder). Today there is one platform: Debian 12's packages, which
# scripts/install-deps installs. A second platform is one more branch in this file, giving the
# same target names.

find_package(PkgConfig REQUIRED)

# engine/render and engine/input: the window, its events and the gamepad.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# engine/render: GL and EGL entry points go through epoxy's dispatch, which loads the drivers at
# run time.
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
# engine/render (image reader and writer) and engine/canvas (TrueType rasteriser): Debian's
# libstb already holds the implementations.
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
# engine/physics. Bullet's own CMake package has broken relative paths on Debian; its pkg-config
# file is sound. Only the single-precision build: the float64 variant must never be mixed in.
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
# engine/audio.
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
# engine/content: JSON files, and glTF models (Debian's tinygltf is a shared library that already
# holds the implementation).
find_package(nlohmann_json 3.11 CONFIG REQUIRED)
find_package(TinyGLTF REQUIRED)

if(RANGE_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()

if(RANGE_BUILD_BENCH)
  find_package(benchmark REQUIRED)
  # bench_events compares the event primitives with boost::signals2 (header-only).
  find_package(Boost REQUIRED)
endif()
