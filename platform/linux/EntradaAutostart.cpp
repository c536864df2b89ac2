/*
 * Reads, writes and removes a desktop autostart entry, converting between its Exec value and a
 * "program" args command line with the ExecEscritorio helpers. Reading is bounded to 64 KiB and
 * looks only at keys inside the [Desktop Entry] group. Writing first makes the private folder,
 * then writes the whole file through Grabar_Archivo_Privado.
 */
#include "platform/linux/EntradaAutostart.h"

#include "common/ArchivosPrivados.h"
#include "platform/Avisos.h"
#include "platform/linux/ExecEscritorio.h"

#include <QFile>
#include <QFileInfo>

namespace {
const QString GrupoEntrada = QStringLiteral("[Desktop Entry]");
// An entry takes a few hundred bytes; a larger file is no entry of ours and is not read.
constexpr qint64 kBytesMaximoEntrada = qint64{64} * 1024;
} // namespace

std::optional<QString> Leer_Entrada_Autostart(const QString& rsArchivo) {
    using R = TLecturaAcotada::TResultado;
    const TLecturaAcotada lectura = Leer_Archivo_Acotado(rsArchivo, kBytesMaximoEntrada);
    // A missing file means no entry: an empty string, not a failure.
    if (lectura.pResultado == R::NoExiste)
        return QString();
    if (lectura.pResultado != R::Leido) {
        Avisar_Una_Vez(QStringLiteral("EntradaAutostart:") + rsArchivo,
                       QStringLiteral("Cannot read the autostart entry ") + rsArchivo + QStringLiteral(": ") +
                           Causa_Lectura(lectura, kBytesMaximoEntrada));
        return std::nullopt;
    }
    const QStringList lineas = QString::fromUtf8(lectura.pBytes).split(QLatin1Char('\n'));
    bool enGrupo = false;
    std::optional<QString> exec;
    bool oculta = false;
    // Group headers switch enGrupo, so Exec or Hidden in any other group is ignored, and localized
    // keys such as Exec[de] never equal "Exec". A later duplicate key overwrites an earlier one.
    for (QString linea : lineas) {
        linea = linea.trimmed();
        if (linea.startsWith(QLatin1Char('['))) {
            enGrupo = linea == GrupoEntrada;
            continue;
        }
        qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (!enGrupo || linea.startsWith(QLatin1Char('#')) || igual < 0)
            continue;
        const QString clave = linea.left(igual).trimmed();
        const QString valor = linea.mid(igual + 1).trimmed();
        if (clave == QLatin1String("Exec"))
            exec = valor;
        else if (clave == QLatin1String("Hidden"))
            oculta = valor == QLatin1String("true");
    }
    // An entry without Exec reads like no entry: a file holding only "Hidden=false" yields an
    // empty string.
    if (oculta || !exec)
        return QString();
    std::optional<QStringList> argumentos = Decodificar_Exec(*exec);
    if (!argumentos)
        return std::nullopt;
    // Only the program comes back quoted: ["/usr/bin/app", "--min"] becomes "/usr/bin/app" --min.
    return Unir_Linea_Run(*argumentos);
}

bool Grabar_Entrada_Autostart(const QString& rsArchivo, const QString& rsLineaComandos) {
    if (!Crear_Carpeta_Privada(QFileInfo(rsArchivo).absolutePath()))
        return false;
    // Named and pictured as the installed launcher is, so the session's list of start-up programs
    // shows the same program.
    const QString texto = GrupoEntrada +
                          QStringLiteral("\nType=Application\nName=Nerla Organizer\nName[es]=Organizador Nerla\n"
                                         "Icon=nerla-organizer\nExec=") +
                          Codificar_Exec(Partir_Linea_Run(rsLineaComandos)) + QStringLiteral("\nTerminal=false\n");
    return Grabar_Archivo_Privado(rsArchivo, texto.toUtf8());
}

bool Borrar_Entrada_Autostart(const QString& rsArchivo) {
    // Also true when the file was already gone; false only when an existing file could not be
    // removed.
    return !QFile::exists(rsArchivo) || QFile::remove(rsArchivo);
}
