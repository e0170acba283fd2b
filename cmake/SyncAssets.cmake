cmake_minimum_required(VERSION 3.25)
# Makes the build's asset folder an exact copy of the repository's assets: changed files
# are copied, and files no longer in the repository are removed, so a deleted asset is
# missing for the tests as it would be for a player.
#   cmake -DSRC=<assets> -DDST=<build assets> -P SyncAssets.cmake
file(GLOB_RECURSE wanted RELATIVE "${SRC}" "${SRC}/*")
file(GLOB_RECURSE present RELATIVE "${DST}" "${DST}/*")
foreach(rel IN LISTS present)
  if(NOT rel IN_LIST wanted)
    file(REMOVE "${DST}/${rel}")
    message(STATUS "Asset removed from the build: ${rel}")
  endif()
endforeach()
foreach(rel IN LISTS wanted)
  get_filename_component(dir "${DST}/${rel}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SRC}/${rel}" "${DST}/${rel}" ONLY_IF_DIFFERENT)
endforeach()
