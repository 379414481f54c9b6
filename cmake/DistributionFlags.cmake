# The distribution's compiler and linker flags, as Debian builds its packages: asked of
# dpkg-buildflags with every hardening feature on (fortified functions, the stack
# protector, relro with immediate binding, position-independent code) and added before
# the build type's own. Included from CMakeLists.txt when BATTLE_DISTRIBUTION_FLAGS is on
# (the package preset), before any target.
#
# dpkg-buildflags maps the folder it runs in to "." in the file names it writes into the
# objects (-ffile-prefix-map), in a flag that a space in the folder's name would split;
# that flag is given here as an option of its own instead, for the source folder and a
# build folder outside it, so that no build's own path is left in the programs.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(flags CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
        ${DPKG_BUILDFLAGS} --get ${flags}
        WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
        OUTPUT_VARIABLE distribution${flags} OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endforeach()
string(REPLACE "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "" distributionCFLAGS "${distributionCFLAGS}")
string(REPLACE "-ffile-prefix-map=${PROJECT_SOURCE_DIR}=." "" distributionCXXFLAGS "${distributionCXXFLAGS}")
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.")
cmake_path(IS_PREFIX PROJECT_SOURCE_DIR ${PROJECT_BINARY_DIR} buildInSources)
if(NOT buildInSources)
    add_compile_options("-ffile-prefix-map=${PROJECT_BINARY_DIR}=build")
endif()
string(PREPEND CMAKE_C_FLAGS "${distributionCPPFLAGS} ${distributionCFLAGS} ")
string(PREPEND CMAKE_CXX_FLAGS "${distributionCPPFLAGS} ${distributionCXXFLAGS} ")
string(PREPEND CMAKE_EXE_LINKER_FLAGS "${distributionLDFLAGS} ")
string(PREPEND CMAKE_SHARED_LINKER_FLAGS "${distributionLDFLAGS} ")
message(STATUS "Distribution flags: ${distributionCPPFLAGS} ${distributionCXXFLAGS}; ${distributionLDFLAGS}")
