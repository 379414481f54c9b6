# Writes a WebAssembly program as a script that sets window.battleWasmBase64 to its bytes
# in base64, for the page opened from a file (platform/web/page.html.in):
#   cmake -DWASM=battle.wasm -DSCRIPT=battle.wasm.js -P WasmScript.cmake
find_program(BASE64 base64 REQUIRED)
execute_process(COMMAND ${BASE64} -w 0 ${WASM} OUTPUT_VARIABLE encoded RESULT_VARIABLE result ERROR_VARIABLE why)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${WASM}: base64 failed: ${why}")
endif()
file(WRITE ${SCRIPT}.part "window.battleWasmBase64 = '${encoded}';\n")
file(RENAME ${SCRIPT}.part ${SCRIPT})
