/*
 * Replaces the C heap entry points so that every block passing through them is counted, while
 * glibc's __libc_ functions do the real work. Sumar and Restar keep a live byte total using
 * malloc_usable_size, so a block weighs the same when it is counted in and when it is counted out;
 * Sumar also raises the peak. Empezar takes the current live total as a baseline, and Medida
 * reports the peak above it.
 */
#include "ContarMemoria.h"

#include <atomic>
#include <cerrno>
#include <malloc.h>

// glibc's own allocator, under the names it keeps for those who replace the public ones.
extern "C" {
void* __libc_malloc(size_t riBytes);
void* __libc_calloc(size_t riCuantos, size_t riBytes);
void* __libc_realloc(void* rpBloque, size_t riBytes);
void __libc_free(void* rpBloque);
void* __libc_memalign(size_t riAlineacion, size_t riBytes);
}

namespace {

std::atomic<std::uint64_t> giAsignaciones{0};
std::atomic<std::size_t> giVivos{0};
std::atomic<std::size_t> giPico{0};
std::atomic<std::size_t> giBase{0};

void Sumar(void* rpBloque) {
    if (!rpBloque)
        return;
    giAsignaciones.fetch_add(1, std::memory_order_relaxed);
    const std::size_t bytes = malloc_usable_size(rpBloque);
    const std::size_t vivos = giVivos.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::size_t pico = giPico.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads pico, so the loop stops once this thread stores its
    // total or another has stored a higher one. Example: peak 100, live 150 gives a peak of 150.
    while (vivos > pico && !giPico.compare_exchange_weak(pico, vivos, std::memory_order_relaxed)) {
    }
}

void Restar(void* rpBloque) {
    if (rpBloque)
        giVivos.fetch_sub(malloc_usable_size(rpBloque), std::memory_order_relaxed);
}

} // namespace

extern "C" {

void* malloc(size_t riBytes) {
    void* bloque = __libc_malloc(riBytes);
    Sumar(bloque);
    return bloque;
}

void* calloc(size_t riCuantos, size_t riBytes) {
    void* bloque = __libc_calloc(riCuantos, riBytes);
    Sumar(bloque);
    return bloque;
}

void* realloc(void* rpBloque, size_t riBytes) {
    // The old block is subtracted before glibc may free or move it, and the new one is added
    // after, so a resize counts as one allocation.
    Restar(rpBloque);
    void* bloque = __libc_realloc(rpBloque, riBytes);
    if (bloque)
        Sumar(bloque);
    else if (rpBloque && riBytes != 0)
        Sumar(rpBloque); // failed: the old block is still held
    return bloque;
}

// Aligned blocks are counted too, since free() takes them back like any other.
void* memalign(size_t riAlineacion, size_t riBytes) {
    void* bloque = __libc_memalign(riAlineacion, riBytes);
    Sumar(bloque);
    return bloque;
}

void* aligned_alloc(size_t riAlineacion, size_t riBytes) {
    return memalign(riAlineacion, riBytes);
}

int posix_memalign(void** fpBloque, size_t riAlineacion, size_t riBytes) {
    // The alignment must be a power of two and a multiple of the pointer size; 24, and 4 with
    // 8-byte pointers, both fail without touching *fpBloque.
    if (riAlineacion % sizeof(void*) != 0 || (riAlineacion & (riAlineacion - 1)) != 0)
        return EINVAL;
    void* bloque = memalign(riAlineacion, riBytes);
    if (!bloque)
        return ENOMEM;
    *fpBloque = bloque;
    return 0;
}

void free(void* rpBloque) {
    Restar(rpBloque);
    __libc_free(rpBloque);
}
}

namespace ContarMemoria {

void Empezar() {
    giAsignaciones.store(0);
    giBase.store(giVivos.load());
    // The peak restarts at the live total, so peaks reached before this call do not count.
    giPico.store(giVivos.load());
}

TMedida Medida() {
    // Example: base 1000 and peak 5000 give 4000 bytes.
    return {giAsignaciones.load(), giPico.load() - giBase.load()};
}

} // namespace ContarMemoria
