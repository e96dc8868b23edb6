# The source folders are layers, each a library target of its own. A layer's
# sources see on their include path only the headers of their own folder and
# of the layers they depend on, so that an include against the layering fails
# to build. Each layer's headers stand, as links, in a folder of its own under
# the build folder, at their path below src/ (layers/store/store/store.h), and
# that folder is the layer's public include directory; a sub-folder that is a
# layer of its own (export/common in export) is left out of its parent's.
#
# A layer is an object library, so that its code is compiled once and linked
# into both the shared library and the static archive of the command and the
# tests. Only host/standins is a static archive: on Linux, where no host
# exists, libvelgrin.so takes the stand-ins of the host functions from it and
# leaves the rest, such as the command's databank file, out.

# Name, folder under src/, the layers it depends on.
set(VELGRIN_LAYERS)
macro(velgrin_layer name folder)
  list(APPEND VELGRIN_LAYERS ${name})
  set(VELGRIN_LAYER_FOLDER_${name} ${folder})
  set(VELGRIN_LAYER_DEPENDS_${name} ${ARGN})
endmacro()

velgrin_layer(text          text)
velgrin_layer(log           log                text)
velgrin_layer(platform      platform)
velgrin_layer(store         store              text platform)
velgrin_layer(units         units              text)
velgrin_layer(host          host)
velgrin_layer(standins      host/standins      host)
velgrin_layer(reader        reader             text log platform store units host)
velgrin_layer(export_common export/common      text log platform store units)
velgrin_layer(input_file    export/input_file  export_common)
velgrin_layer(backup_file   export/backup_file export_common)
velgrin_layer(export        export             export_common input_file backup_file)
velgrin_layer(session       session            reader export host text log platform store units)
velgrin_layer(api           api                session)

# The targets whose code makes up the converter.
set(VELGRIN_PRODUCT_LAYERS ${VELGRIN_LAYERS})
list(REMOVE_ITEM VELGRIN_PRODUCT_LAYERS standins)
list(TRANSFORM VELGRIN_PRODUCT_LAYERS PREPEND layer_)

set(VELGRIN_LAYER_FOLDERS)
foreach(name IN LISTS VELGRIN_LAYERS)
  list(APPEND VELGRIN_LAYER_FOLDERS ${VELGRIN_LAYER_FOLDER_${name}})
endforeach()

set(VELGRIN_SOURCE_DIR ${PROJECT_SOURCE_DIR}/src)
foreach(name IN LISTS VELGRIN_LAYERS)
  set(folder ${VELGRIN_LAYER_FOLDER_${name}})
  set(target layer_${name})

  # The folder's sources, its headers and its other sub-folders, without the
  # sub-folders that are layers of their own.
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${VELGRIN_SOURCE_DIR}/${folder}/*.cpp)
  file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${VELGRIN_SOURCE_DIR}/${folder}
    ${VELGRIN_SOURCE_DIR}/${folder}/*)
  set(visible)
  foreach(entry IN LISTS entries)
    set(path ${VELGRIN_SOURCE_DIR}/${folder}/${entry})
    if(IS_DIRECTORY ${path})
      list(FIND VELGRIN_LAYER_FOLDERS ${folder}/${entry} layer)
      if(layer GREATER -1)
        file(GLOB_RECURSE theirs ${path}/*.cpp)
        list(REMOVE_ITEM sources ${theirs})
      else()
        list(APPEND visible ${entry})
      endif()
    elseif(entry MATCHES "\\.h$")
      list(APPEND visible ${entry})
    endif()
  endforeach()

  set(staging ${PROJECT_BINARY_DIR}/layers/${name})
  file(REMOVE_RECURSE ${staging})
  file(MAKE_DIRECTORY ${staging}/${folder})
  foreach(entry IN LISTS visible)
    file(CREATE_LINK ${VELGRIN_SOURCE_DIR}/${folder}/${entry} ${staging}/${folder}/${entry} SYMBOLIC)
  endforeach()

  if(name STREQUAL "standins")
    # Its dependency, host, is headers only here: the host functions' callers
    # are in the product.
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${staging} ${PROJECT_BINARY_DIR}/layers/host)
  else()
    add_library(${target} OBJECT ${sources})
    target_include_directories(${target} PUBLIC ${staging})
    foreach(dependency IN LISTS VELGRIN_LAYER_DEPENDS_${name})
      target_link_libraries(${target} PUBLIC layer_${dependency})
    endforeach()
  endif()
  target_compile_options(${target} PRIVATE ${VELGRIN_WARNINGS})
  # Debug information and messages name a header by its place in src/, not
  # by its link.
  target_compile_options(${target} PUBLIC -ffile-prefix-map=${staging}/=${VELGRIN_SOURCE_DIR}/)
  target_compile_definitions(${target} PRIVATE VELGRIN_BUILDING)
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endforeach()

target_include_directories(layer_api PUBLIC ${PROJECT_SOURCE_DIR}/include)
