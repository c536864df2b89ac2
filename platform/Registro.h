#pragma once
#include <QString>

// The settings store the program calls "the registry". Roots and keys keep their Windows
// numbers so callers pass what they always passed:
//   HKEY_CURRENT_USER, key 1 (any key but 2): $XDG_CONFIG_HOME/Nerla Organizer/Nerla Organizer.conf
//   HKEY_LOCAL_MACHINE, key 1: the same file under $XDG_CONFIG_DIRS (read only, first one found)
//   HKEY_CURRENT_USER, key 2, value "Nerla Organizer": the autostart entry
//     $XDG_CONFIG_HOME/autostart/nerla-organizer.desktop, whose Exec holds the value's command line
// All values are strings.
inline constexpr int HKEY_CURRENT_USER = static_cast<int>(0x80000001u);
inline constexpr int HKEY_LOCAL_MACHINE = static_cast<int>(0x80000002u);
inline constexpr int LlavePrograma = 1;
inline constexpr int LlaveRun = 2;
inline constexpr const char* ValorRun = "Nerla Organizer";

class TRegistro {
public:
    static bool Raiz_Valida(int riQuien);

    // The value; empty text when the key exists but the value does not; rsDefault when the key
    // does not exist, the value is not a string, the file cannot be read, or the root is unknown.
    QString Leer(int riQuien, int riLlave, const QString& rsNombreKey, const QString& rsDefault) const;
    // False when the value could not be stored (HKEY_LOCAL_MACHINE is never written).
    bool Grabar(int riQuien, int riLlave, const QString& rsNombreKey, const QString& rsValorAGrabar) const;
    bool Borrar(int riQuien, int riLlave, const QString& rsNombreKey) const;

    static QString Archivo_Usuario();
    // The first existing file under the system configuration folders; empty when there is none.
    static QString Archivo_Sistema();
    static QString Archivo_Autostart();
};
