#pragma once
#include <cstddef>
#include <cstdint>

// Counts the heap of the whole process: a benchmark binary that links ContarMemoria.cpp replaces
// malloc, calloc, realloc and free (Qt's strings and lists allocate through them, operator new
// too), so a benchmark can show how many allocations a pass makes and the most memory it held.
namespace ContarMemoria {

struct TMedida {
    std::uint64_t piAsignaciones = 0; // malloc, calloc and realloc calls
    std::size_t piPicoBytes = 0;      // the most bytes held at once beyond those held at the start
};

// Starts a measure: the counts start at 0 and the peak at what is held now.
void Empezar();
TMedida Medida();

} // namespace ContarMemoria
