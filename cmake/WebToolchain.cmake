# Settings of the web build needed before any target exists. Included from
# CMakeLists.txt when building with emscripten (the `web` preset).

# Linking runs emscripten's JavaScript tools on Node.js. Debian's emscripten finds their
# modules (acorn and the rest) among Debian's Node.js packages, which a Node.js not from
# Debian does not search: the link is told where they are.
if(EXISTS /usr/share/nodejs/acorn)
    set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
    set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs)
endif()

# Nothing in the game throws, so the runtime carries no exception support.
add_compile_options(-fno-exceptions)
