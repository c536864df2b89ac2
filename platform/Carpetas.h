#pragma once
#include <QString>

// The program's folders, each ending with "/". Every user has their own data folder; the
// "all users" and the "local" base are the same folder, their contents never collide.
struct TCarpetas {
    QString psEXEPath;                // the program's own folder (Chimora, help files)
    QString psAppDataAllUsers;        // $XDG_DATA_HOME/Nerla Organizer/ (log, test files)
    QString psAppDataSoundsAllUsers;  // .../Sounds/
    QString psAppDataDefaultAllUsers; // .../Default/ (removed built-in sounds)
    QString psAppDataLocal;           // $XDG_DATA_HOME/Nerla Organizer/
    QString psAppDataSystemLocal;     // .../System/ (the reminder files)
    QString psUserTempDir;
};

// Builds the folders and creates the missing ones (0700). A failure to create is not reported
// here: the program checks the folders once it has started. When the sounds folder is created,
// it is filled with the built-in sounds installed beside the program
// (<rsEXEPath>/../share/nerla-organizer/sounds/).
TCarpetas Calcular_Carpetas(const QString& rsEXEPath);

// Removes the temporaries that writers killed before their rename left beside the reminders,
// the editor's test files, the log, the settings and the autostart entry (see
// Borrar_Temporales_Huerfanos).
void Borrar_Temporales_Del_Programa(const TCarpetas& rCarpetas);

// $XDG_DATA_HOME/Nerla Organizer/ and its System/ folder, the reminder files; nothing is created.
QString Carpeta_Datos();
QString Carpeta_Tareas();

// The folder the running program file is in, ending with "/".
QString Carpeta_Del_Programa();
// <rsEXEPath>/../share/nerla-organizer/sounds/
QString Carpeta_Sonidos_Instalados(const QString& rsEXEPath);
