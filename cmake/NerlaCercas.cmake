# Include fences. Sources name headers by their folder ("common/ArchivoTarea.h"), but no target
# has the project root on its include path: each library stages its own headers under
# build/include/<library>/<folder>/ and publishes only that folder, so a header of a layer a
# target does not link (the windows from the engine, the platform from common) is simply not
# found and the build fails there.

set(NERLA_CABECERAS_DIR ${CMAKE_BINARY_DIR}/include)

# nerla_publicar_cabeceras(<target> [PUBLIC <folder>...] [PRIVATE <folder>...])
# Stages the headers of each folder (relative to the project root, not recursive) as links under
# include/<target>/ (PUBLIC: seen by everything that links the target) or
# include/<target>-privado/ (PRIVATE: seen by the target's own sources alone, and by a test that
# links <target>_privado on purpose).
function(nerla_publicar_cabeceras TARGET)
  cmake_parse_arguments(C "" "" "PUBLIC;PRIVATE" ${ARGN})
  foreach(alcance PUBLIC PRIVATE)
    if(alcance STREQUAL PUBLIC)
      set(raiz ${NERLA_CABECERAS_DIR}/${TARGET})
    else()
      set(raiz ${NERLA_CABECERAS_DIR}/${TARGET}-privado)
    endif()
    if(NOT C_${alcance})
      continue()
    endif()
    # Staged afresh at every configure, so a removed header does not linger.
    file(REMOVE_RECURSE ${raiz})
    foreach(carpeta IN LISTS C_${alcance})
      file(GLOB cabeceras CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${carpeta}/*.h)
      file(MAKE_DIRECTORY ${raiz}/${carpeta})
      foreach(cabecera IN LISTS cabeceras)
        get_filename_component(nombre ${cabecera} NAME)
        file(CREATE_LINK ${cabecera} ${raiz}/${carpeta}/${nombre} SYMBOLIC)
      endforeach()
    endforeach()
    target_include_directories(${TARGET} ${alcance} ${raiz})
    if(alcance STREQUAL PRIVATE)
      add_library(${TARGET}_privado INTERFACE)
      target_include_directories(${TARGET}_privado INTERFACE ${raiz})
    endif()
  endforeach()
endfunction()

# nerla_comprobar_cerca(<name> <library> <header>)
# A test named <name> that compiles, as a target linking <library>, one file that includes
# <header>, and passes only when the compiler does not find that header: the fence that keeps it
# from <library>'s users holds. The target is built only by the test.
function(nerla_comprobar_cerca NOMBRE BIBLIOTECA CABECERA)
  set(fuente ${CMAKE_CURRENT_BINARY_DIR}/${NOMBRE}.cpp)
  file(CONFIGURE OUTPUT ${fuente} CONTENT "#include \"${CABECERA}\"\n")
  add_library(${NOMBRE} OBJECT EXCLUDE_FROM_ALL ${fuente})
  target_link_libraries(${NOMBRE} PRIVATE ${BIBLIOTECA})
  set_target_properties(${NOMBRE} PROPERTIES AUTOMOC OFF AUTORCC OFF AUTOUIC OFF)
  add_test(NAME ${NOMBRE} COMMAND ${CMAKE_COMMAND} --build ${CMAKE_BINARY_DIR} --target ${NOMBRE})
  get_filename_component(nombre ${CABECERA} NAME)
  set_tests_properties(${NOMBRE} PROPERTIES LABELS cerca PASS_REGULAR_EXPRESSION "${nombre}: No such file")
endfunction()

# The build policy of every target: warnings, Qt's stricter defines and the sanitizers.
add_library(nerla_policy INTERFACE)
target_compile_options(nerla_policy INTERFACE
  -Wall -Wextra -Wshadow -Wnon-virtual-dtor -Wformat=2 -Wold-style-cast
  $<$<BOOL:${NERLA_WERROR}>:-Werror>)
# Signals and slots are Q_SIGNALS/Q_SLOTS/Q_EMIT, which keeps GLib's headers (GStreamer) clean;
# every connection to a lambda names the object whose life it depends on.
target_compile_definitions(nerla_policy INTERFACE QT_NO_KEYWORDS QT_NO_CONTEXTLESS_CONNECT)
if(NERLA_SANITIZE)
  set(nerla_sanitizers -fsanitize=address,undefined,float-cast-overflow)
  target_compile_options(nerla_policy INTERFACE ${nerla_sanitizers} -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=all)
  target_link_options(nerla_policy INTERFACE ${nerla_sanitizers})
endif()
if(NERLA_SANITIZE_THREAD)
  # Qt's inline mutex code tells the sanitizer about every lock taken in our code (qtsan_impl.h).
  target_compile_options(nerla_policy INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(nerla_policy INTERFACE -fsanitize=thread)
endif()
