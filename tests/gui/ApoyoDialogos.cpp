/*
 * Two test helpers whose lifetime matters. CajasRespondidas answers message boxes for as long as
 * it exists. AbridorDePrueba puts a script named xdg-open first on PATH; the script appends each
 * call's arguments to a file, and Recibidos reads that file back.
 */
#include "ApoyoDialogos.h"

#include "EntornoPrueba.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTest>

CajasRespondidas::CajasRespondidas(int riRespuesta) {
    // The responder holds this, so the destructor must clear it, and copying is deleted for the
    // same reason.
    Organizer::Fijar_Respondedor_Cajas([this, riRespuesta](const Organizer::TCajaMensaje& rCaja) {
        paCajas << rCaja;
        return riRespuesta;
    });
}

CajasRespondidas::~CajasRespondidas() {
    Organizer::Fijar_Respondedor_Cajas({});
}

AbridorDePrueba::AbridorDePrueba()
    : psCarpeta(Carpeta_De_Prueba() + QStringLiteral("/abridor")),
      psSalida(Carpeta_De_Prueba() + QStringLiteral("/abiertos.txt")) {
    QDir().mkpath(psCarpeta);
    QFile guion(psCarpeta + QStringLiteral("/xdg-open"));
    guion.open(QIODevice::WriteOnly);
    // One line per call, written whole, so a reader never sees half of it.
    guion.write("#!/bin/sh\nprintf '%s|' \"$@\" > \"$0.$$.tmp\"\necho >> \"$0.$$.tmp\"\ncat \"$0.$$.tmp\" >> \"" +
                QFile::encodeName(psSalida) + "\"\nrm -f \"$0.$$.tmp\"\n");
    guion.close();
    QFile::setPermissions(guion.fileName(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // After the script's folder, PATH keeps only /usr/bin and /bin.
    qputenv("PATH", (psCarpeta + QStringLiteral(":/usr/bin:/bin")).toUtf8());
}

QStringList AbridorDePrueba::Recibidos(int riCuantas) const {
    QStringList lineas;
    (void)QTest::qWaitFor(
        [&] {
            QFile archivo(psSalida);
            lineas.clear();
            if (archivo.open(QIODevice::ReadOnly))
                lineas = QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Every poll rereads the whole file, so the result is all lines so far, which can be
            // more than riCuantas, or fewer after a timeout.
            return lineas.size() >= riCuantas;
        },
        riCuantas == 0 ? 300 : 10000);
    return lineas;
}

void AbridorDePrueba::Quitar() {
    QFile::remove(psCarpeta + QStringLiteral("/xdg-open"));
    // PATH is set to the now empty folder alone, so no other xdg-open on the system can be found
    // either.
    qputenv("PATH", psCarpeta.toUtf8());
}
