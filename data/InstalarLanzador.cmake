# Runs while installing: writes the launcher entry with the full path of the installed
# Organizer and installs it. The path is known only now (cmake --install --prefix may differ from
# the configured prefix), and a bare "Organizer" would start whatever program of that name comes
# first on PATH, or nothing at all when the prefix's bin is not on it. The autostart entry names
# the program by its full path too.
#
# Set before this runs: NERLA_LANZADOR_PLANTILLA, NERLA_LANZADOR_SALIDA, NERLA_BINDIR, NERLA_DATADIR.

# One argument as a Desktop Entry Exec value: quoted when it holds a reserved character, with
# ", `, $ and \ escaped inside the quotes; "%" doubled (field codes); then the string escapes of
# the file format, so a backslash is written twice.
function(nerla_codificar_exec ARGUMENTO SALIDA)
  set(valor "${ARGUMENTO}")
  if(valor MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
    string(REPLACE "\\" "\\\\" valor "${valor}")
    string(REPLACE "\"" "\\\"" valor "${valor}")
    string(REPLACE "`" "\\`" valor "${valor}")
    string(REPLACE "$" "\\$" valor "${valor}")
    set(valor "\"${valor}\"")
  endif()
  string(REPLACE "%" "%%" valor "${valor}")
  string(REPLACE "\\" "\\\\" valor "${valor}")
  string(REPLACE "\n" "\\n" valor "${valor}")
  string(REPLACE "\t" "\\t" valor "${valor}")
  string(REPLACE "\r" "\\r" valor "${valor}")
  set(${SALIDA} "${valor}" PARENT_SCOPE)
endfunction()

foreach(carpeta BINDIR DATADIR)
  if(IS_ABSOLUTE "${NERLA_${carpeta}}")
    set(destino_${carpeta} "${NERLA_${carpeta}}")
  else()
    set(destino_${carpeta} "${CMAKE_INSTALL_PREFIX}/${NERLA_${carpeta}}")
  endif()
endforeach()

nerla_codificar_exec("${destino_BINDIR}/Organizer" NERLA_EXEC)
# A name of its own for each install: two installs of one build tree at once (cpack and a
# cmake --install for another prefix) must not install each other's entry.
string(RANDOM LENGTH 16 unico)
set(lanzador "${NERLA_LANZADOR_SALIDA}.${unico}")
configure_file("${NERLA_LANZADOR_PLANTILLA}" "${lanzador}" @ONLY)
get_filename_component(nombre "${NERLA_LANZADOR_SALIDA}" NAME)
file(INSTALL "${lanzador}" DESTINATION "${destino_DATADIR}/applications" RENAME "${nombre}"
     PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(REMOVE "${lanzador}")
