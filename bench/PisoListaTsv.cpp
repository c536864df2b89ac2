// The floor of "Organizer --list --tsv": the least a program must do to list a folder of task
// files. It reads each "*.od" file of the folder with one read() and deciphers every line (see
// TPisoLinea); no parsing, no text, no Qt. Prints one byte of the result so nothing is skipped.
#include "PisoLinea.h"

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    DIR* carpeta = opendir(argv[1]);
    if (!carpeta)
        return 2;
    TPisoLinea piso;
    std::vector<char> bytes;
    unsigned char suma = 0;
    int archivos = 0;
    while (const dirent* entrada = readdir(carpeta)) {
        const size_t largo = std::strlen(entrada->d_name);
        if (largo < 3 || std::strcmp(entrada->d_name + largo - 3, ".od") != 0)
            continue;
        const int archivo = openat(dirfd(carpeta), entrada->d_name, O_RDONLY | O_CLOEXEC);
        struct stat estado {};
        if (archivo < 0 || fstat(archivo, &estado) != 0)
            return 1;
        bytes.resize(size_t(estado.st_size));
        const ssize_t leidos = read(archivo, bytes.data(), bytes.size());
        close(archivo);
        if (leidos != estado.st_size)
            return 1;
        suma ^= piso.Archivo(bytes.data(), long(leidos));
        ++archivos;
    }
    closedir(carpeta);
    std::printf("%d files %u\n", archivos, unsigned(suma));
    return 0;
}
