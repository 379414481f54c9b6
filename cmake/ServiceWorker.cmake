# Writes the site's service worker, SITE/sw.js, from TEMPLATE (platform/web/sw.js.in): its
# cache named after the content of every other file of the site, so that each build's
# worker keeps a cache of its own, and the list of the files it keeps from the start (the
# front page, the manifest, the icons and offline.js):
#   cmake -DSITE=build/web/site -DTEMPLATE=platform/web/sw.js.in -P ServiceWorker.cmake
file(GLOB_RECURSE files RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files sw.js)
list(SORT files)
set(contents "")
set(shell "")
foreach(file IN LISTS files)
    file(SHA256 ${SITE}/${file} sum)
    string(APPEND contents "${file} ${sum}\n")
    if(file MATCHES "^(index\\.html|manifest\\.json|offline\\.js|icons/.*)$")
        list(APPEND shell "'${file}'")
    endif()
endforeach()
string(SHA256 hash "${contents}")
string(SUBSTRING ${hash} 0 16 BATTLE_SITE_HASH)
list(JOIN shell ", " BATTLE_SITE_SHELL)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
