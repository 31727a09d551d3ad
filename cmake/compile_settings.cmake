# The language and the warnings of every build of deltapad's code: the desktop's (CMakeLists.txt)
# and the browser edition's (web/CMakeLists.txt), so that the core compiles alike in both.
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

option(DELTAPAD_WERROR "Treat warnings as errors" OFF)
add_compile_options(-Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion)
if(DELTAPAD_WERROR)
  add_compile_options(-Werror)
endif()
