# Lays out the page for the web server: every file but index.html and the service worker is named
# by its content ("pimu.3fa9c1d2e0b4.wasm"), the references to it in the files after it are
# renamed too, and the worker gets the list of them all and a build name made from them. So two
# builds never share a name for different bytes, and an installed page is replaced as a whole.
#   cmake -DBUILT=DIR -DSOURCES=DIR -DICONS=DIR -DPAGE=DIR -P lay_out_page.cmake
# BUILT holds pimu.js, pimu.wasm, pimu.data, pimu-voice.data and its listing pimu-voice.json,
# SOURCES the page's own files (web/), ICONS the face icons; PAGE is made afresh.
cmake_minimum_required(VERSION 3.21)
foreach(folder BUILT SOURCES ICONS PAGE)
  if(NOT DEFINED ${folder})
    message(FATAL_ERROR "lay_out_page: ${folder} not given")
  endif()
endforeach()

# In the order in which they name each other: a file may name only the files before it.
set(binary_files
  ${ICONS}/pimu-48.png ${ICONS}/pimu-192.png ${ICONS}/pimu-512.png
  ${ICONS}/pimu-maskable-512.png ${BUILT}/pimu.wasm ${BUILT}/pimu.data ${BUILT}/pimu-voice.data)
set(text_files
  ${SOURCES}/pimu-audio.js ${BUILT}/pimu.js ${SOURCES}/pimu-page.js ${SOURCES}/pimu-app.js
  ${SOURCES}/pimu.webmanifest)
set(kHashDigits 12)

file(REMOVE_RECURSE ${PAGE})
file(MAKE_DIRECTORY ${PAGE})

set(renames "")   # pairs: plain name, named by content
set(listed "")    # the names the worker keeps

function(content_name plain hash out)
  string(SUBSTRING "${hash}" 0 ${kHashDigits} short)
  string(REGEX MATCH "^[^.]+" stem "${plain}")
  string(LENGTH "${stem}" stem_length)
  string(SUBSTRING "${plain}" ${stem_length} -1 extension)
  set(${out} "${stem}.${short}${extension}" PARENT_SCOPE)
endfunction()

function(rename_references text out)
  set(i 0)
  list(LENGTH renames count)
  while(i LESS count)
    list(GET renames ${i} plain)
    math(EXPR j "${i} + 1")
    list(GET renames ${j} named)
    string(REPLACE "\"${plain}\"" "\"${named}\"" text "${text}")
    string(REPLACE "'${plain}'" "'${named}'" text "${text}")
    math(EXPR i "${i} + 2")
  endwhile()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

foreach(path ${binary_files})
  if(NOT EXISTS ${path})
    message(FATAL_ERROR "lay_out_page: ${path} is missing")
  endif()
  get_filename_component(plain ${path} NAME)
  file(SHA256 ${path} hash)
  content_name(${plain} ${hash} named)
  file(COPY_FILE ${path} ${PAGE}/${named})
  list(APPEND renames ${plain} ${named})
  list(APPEND listed ${named})
endforeach()

# Where each sample of the voice lies in pimu-voice.data, for pimu-page.js.
file(READ ${BUILT}/pimu-voice.json voice)
string(JSON voice_files GET "${voice}" files)

foreach(path ${text_files})
  get_filename_component(plain ${path} NAME)
  file(READ ${path} text)
  rename_references("${text}" text)
  if(plain STREQUAL "pimu-page.js")
    string(REPLACE "[\"@PIMU_VOICE_FILES@\"]" "${voice_files}" text "${text}")
    if(text MATCHES "@PIMU_VOICE_FILES@")
      message(FATAL_ERROR "lay_out_page: pimu-page.js lacks its voice listing marker")
    endif()
  endif()
  string(SHA256 hash "${text}")
  content_name(${plain} ${hash} named)
  file(WRITE ${PAGE}/${named} "${text}")
  list(APPEND renames ${plain} ${named})
  list(APPEND listed ${named})
endforeach()

file(READ ${SOURCES}/index.html page)
rename_references("${page}" page)
file(WRITE ${PAGE}/index.html "${page}")

# The build's name: the page and every name it reaches, so any changed byte makes a new one.
list(JOIN listed "\n" all_names)
string(SHA256 build "${page}\n${all_names}")
string(SUBSTRING "${build}" 0 ${kHashDigits} build)
set(quoted "\"index.html\"")
foreach(named ${listed})
  string(APPEND quoted ", \"${named}\"")
endforeach()
file(READ ${SOURCES}/pimu-worker.js worker)
string(REPLACE "\"@PIMU_BUILD@\"" "\"${build}\"" worker "${worker}")
string(REPLACE "[\"@PIMU_FILES@\"]" "[${quoted}]" worker "${worker}")
if(NOT worker MATCHES "\"${build}\"" OR worker MATCHES "@PIMU_")
  message(FATAL_ERROR "lay_out_page: pimu-worker.js lacks its build or file list marker")
endif()
file(WRITE ${PAGE}/pimu-worker.js "${worker}")
message(STATUS "page ${build}: index.html, pimu-worker.js and ${all_names}")
