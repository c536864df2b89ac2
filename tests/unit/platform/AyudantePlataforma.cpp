// A second process for the platform tests:
//   bloquear               takes the single-instance lock; prints "tomado" and stays, or "ocupado"
//   escuchar               prints "listo", then the name of every message received; ends on the
//                          shutdown message
//   publicar <mensaje>     posts one message and ends (1 when it could not)
//   dormir <archivo> <s>   writes its process id to the file, then sleeps s seconds
#include "platform/InstanciaUnica.h"
#include "platform/MensajesSistema.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <cstdio>

namespace {
void Decir(const QString& rsLinea) {
    std::printf("%s\n", qUtf8Printable(rsLinea));
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    const QString modo = args.value(0);

    if (modo == QLatin1String("bloquear")) {
        TInstanciaUnica instancia;
        if (!instancia.Tomar()) {
            Decir(QStringLiteral("ocupado"));
            return 1;
        }
        Decir(QStringLiteral("tomado"));
        return app.exec();
    }
    if (modo == QLatin1String("escuchar")) {
        auto mensajes = Crear_Mensajes_Sistema();
        QObject::connect(mensajes.get(), &TMensajesSistema::Recibido, &app,
                         [](TMensajesSistema::TMensaje rMensaje, bool) { Decir(TMensajesSistema::Nombre(rMensaje)); });
        QObject::connect(mensajes.get(), &TMensajesSistema::NerlaOrganizerShutDownMessage, &app,
                         &QCoreApplication::quit);
        Decir(mensajes->Conectado() ? QStringLiteral("listo") : QStringLiteral("sin bus"));
        return app.exec();
    }
    if (modo == QLatin1String("publicar")) {
        auto mensaje = TMensajesSistema::De_Nombre(args.value(1));
        return mensaje && Crear_Mensajes_Sistema()->Publicar(*mensaje) ? 0 : 1;
    }
    if (modo == QLatin1String("dormir")) {
        QFile archivo(args.value(1));
        if (!archivo.open(QIODevice::WriteOnly))
            return 1;
        archivo.write(QByteArray::number(QCoreApplication::applicationPid()));
        archivo.close();
        QThread::sleep(args.value(2).toULong());
        return 0;
    }
    return 2;
}
