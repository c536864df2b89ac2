#include "ApoyoOrganizer.h"

#include "Esperar.h"

#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "organizer/engine/uThreadAlerta.h"
#include "platform/Avisos.h"
#include "platform/Bitacora.h"
#include "platform/Carpetas.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

using namespace Organizer;

void OrganizerPrueba::SetUp() {
    Reloj::Fijar(FechaOle::Desde(2011, 3, 1, 10, 0));
    TfrmMain::Fijar_Bandeja_Disponible(true);
    // The test machine has no login manager; its one notice is taken here, so the log of each
    // test holds only what the test does.
    Fijar_Destino_Avisos([](const QString&) {});
    Avisar_Una_Vez(QStringLiteral("Energia"), QString());
    Fijar_Respondedor_Cajas([this](const TCajaMensaje& rCaja) {
        paCajas.push_back(rCaja);
        return piRespuesta;
    });
    psCarpeta = Carpeta_Tareas();
    ASSERT_TRUE(QDir().mkpath(psCarpeta));
    pOtroPrograma = Crear_Mensajes_Sistema();
    ASSERT_TRUE(pOtroPrograma->Conectado());
}

void OrganizerPrueba::TearDown() {
    pVentana.reset();
    Fijar_Respondedor_Cajas({});
    TfrmMain::Fijar_Bandeja_Disponible(std::nullopt);
    Reloj::Restablecer();
}

QString OrganizerPrueba::Tarea(const QString& rsArchivo, const TTipoTarea& rTarea) {
    const QString ruta = psCarpeta + rsArchivo;
    Grabar_Archivo_Tarea(ruta, rTarea);
    return ruta;
}

TTipoTarea OrganizerPrueba::Una_Vez(const QString& rsNombre, double rdFecha, double rdUltima) {
    TTipoTarea t;
    t.tsTaskName = rsNombre;
    t.tiTareaTipo = TipoUnaVez;
    t.tdFechaInicio = rdFecha;
    t.tdFechaCreacion = FechaOle::Desde(2011, 1, 1);
    t.tdLastRunTime = rdUltima;
    return t;
}

void OrganizerPrueba::Abrir(const QStringList& raArgumentos) {
    pVentana = std::make_unique<TfrmMain>(raArgumentos);
    pVentana->Mostrar_Al_Iniciar();
    // The folder is read off the window's thread: the start-up ends when the list shows it.
    ASSERT_TRUE(Esperar_Hasta([&] { return Hilo() != nullptr && !pVentana->Carga_Pendiente(); }));
    // Chimora is not beside the test program, which the start-up reports; that box is not what
    // the tests look at.
    paCajas.clear();
}

bool OrganizerPrueba::Abrir_Con_Lectura_Retenida(TRetencion& rRetencion) {
    pVentana = std::make_unique<TfrmMain>(QStringList{});
    pVentana->Lector_Tareas().Fijar_Antes_De_Leer(rRetencion.Punto());
    pVentana->Mostrar_Al_Iniciar();
    return rRetencion.Esperar();
}

TThreadAlerta* OrganizerPrueba::Hilo() const {
    return pVentana->findChild<TThreadAlerta*>(QStringLiteral("ThreadAlerta"));
}

QStringList OrganizerPrueba::Columna(int riColumna) const {
    const auto* lista = Control<QTreeWidget>("ListView");
    QStringList textos;
    for (int i = 0; i < lista->topLevelItemCount(); ++i)
        textos << lista->topLevelItem(i)->text(riColumna);
    return textos;
}

QString OrganizerPrueba::Seleccionada() const {
    const QList<QTreeWidgetItem*> seleccion = Control<QTreeWidget>("ListView")->selectedItems();
    return seleccion.size() == 1 ? seleccion.first()->text(0) : QString();
}

void OrganizerPrueba::Clic_Fila(const QString& rsNombre) {
    auto* lista = Control<QTreeWidget>("ListView");
    const QList<QTreeWidgetItem*> filas = lista->findItems(rsNombre, Qt::MatchExactly, 0);
    ASSERT_EQ(filas.size(), 1) << rsNombre.toStdString();
    lista->scrollToItem(filas.first());
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(filas.first()).center());
}

void OrganizerPrueba::Clic_Columna(int riColumna) {
    QHeaderView* cabecera = Control<QTreeWidget>("ListView")->header();
    const QPoint punto(cabecera->sectionViewportPosition(riColumna) + cabecera->sectionSize(riColumna) / 2,
                       cabecera->height() / 2);
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, punto);
}

QStringList OrganizerPrueba::Bitacora() const {
    QFile archivo(pVentana->Carpetas().psAppDataAllUsers + QLatin1String(ArchivoBitacora));
    QStringList entradas;
    if (!archivo.open(QIODevice::ReadOnly | QIODevice::Text))
        return entradas;
    for (const QString& linea : QString::fromUtf8(archivo.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const qsizetype corte = linea.indexOf(QLatin1String(" - "));
        entradas << (corte < 0 ? linea : linea.mid(corte + 3).trimmed());
    }
    return entradas;
}

QStringList OrganizerPrueba::Textos_Cajas() const {
    QStringList textos;
    for (const TCajaMensaje& caja : paCajas)
        textos << caja.psTexto;
    return textos;
}

bool TRetencion::Esperar() const {
    return Esperar_Hasta([this] { return pbRetenida.load(); });
}
