# Shared compile settings and the two helpers every module uses:
#   ty_module(NAME SOURCES ... DEPS ...)      a static library ty_NAME
#   ty_test(NAME SOURCES ... DEPS ...)        a GoogleTest executable registered with CTest
add_library(ty_options INTERFACE)
target_compile_options(ty_options INTERFACE -Wall -Wextra -Wpedantic)
if(TY_WERROR)
  target_compile_options(ty_options INTERFACE -Werror)
  # GCC 12's optimiser reports a false -Wrestrict inside libstdc++'s own std::string code ("x" + str,
  # GCC bug 105651). It stays a warning in optimised GCC 12 builds so that the compiler's fault does not stop
  # a player's build; the Debug build, which CI and ./dev test use, keeps it an error.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(ty_options INTERFACE $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-Wno-error=restrict>)
  endif()
endif()
if(TY_SANITIZE)
  target_compile_options(ty_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
                                               -fno-sanitize-recover=undefined)
  target_link_options(ty_options INTERFACE -fsanitize=address,undefined)
endif()
# Release: code that runs every frame (the modules in TY_HOT_MODULES) keeps the build type's -O3 (at -O2
# the physics step costs 1 % more instructions), the rest (scene loading, reflection, services, the kit's
# and the game's handlers) is optimised for size, which takes 40 % off the binary; every function and object
# in a section of its own, so that the linker drops what nothing calls.
set(TY_HOT_MODULES core physics render tween anim routine ui input)
target_compile_options(ty_options INTERFACE
  $<$<AND:$<CONFIG:Release>,$<NOT:$<BOOL:$<TARGET_PROPERTY:TY_HOT_CODE>>>>:-Os>
  $<$<CONFIG:Release>:-ffunction-sections> $<$<CONFIG:Release>:-fdata-sections>)
# Relative relocations packed into a bitmap (DT_RELR, glibc 2.36 and binutils 2.38 on): 160 kB of the
# position-independent binary's relocation table.
target_link_options(ty_options INTERFACE $<$<CONFIG:Release>:-Wl,--gc-sections> $<$<CONFIG:Release>:-Wl,-z,pack-relative-relocs>)
target_include_directories(ty_options INTERFACE ${PROJECT_SOURCE_DIR})
# Tests and tools find the shipped assets without depending on the working directory.
target_compile_definitions(ty_options INTERFACE TY_SOURCE_DIR="${PROJECT_SOURCE_DIR}")

function(ty_module name)
  cmake_parse_arguments(M "" "" "SOURCES;DEPS" ${ARGN})
  add_library(ty_${name} STATIC ${M_SOURCES})
  target_link_libraries(ty_${name} PUBLIC ty_options ${M_DEPS})
  if(name IN_LIST TY_HOT_MODULES)
    set_target_properties(ty_${name} PROPERTIES TY_HOT_CODE ON)
  endif()
endfunction()

function(ty_test name)
  if(NOT TY_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ty_options GTest::gtest GTest::gtest_main ${T_DEPS})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
endfunction()
