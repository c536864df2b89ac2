/*
 * A fixture for the main list window. SetUp fixes the clock, absorbs the one-time power notice,
 * answers and records every message box, creates the task folder and connects a second bus
 * endpoint for another program. Tests write task files with Tarea, often built by Una_Vez, and
 * then call Abrir, which returns once the alert thread exists and the list has finished loading.
 * The remaining helpers find the list's rows and header, click them, and read the log file and the
 * recorded box texts.
 */
#include "ApoyoOrganizer.h"

#include "Esperar.h"

#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "organizer/engine/uControladorLista.h"
#include "organizer/engine/uThreadAlerta.h"
#include "platform/Avisos.h"
#include "platform/Bitacora.h"
#include "platform/Carpetas.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

using namespace Organizer;

void OrganizerPrueba::SetUp() {
    Reloj::Fijar(FechaOle::Desde(2011, 3, 1, 10, 0));
    pOpciones.pbBandejaDisponible = true;
    // The test machine has no login manager; its one notice is taken here, so the log of each
    // test holds only what the test does.
    Fijar_Destino_Avisos([](const QString&) {});
    Avisar_Una_Vez(QStringLiteral("Energia"), QString());
    Fijar_Respondedor_Cajas([this](const TCajaMensaje& rCaja) {
        paCajas.push_back(rCaja);
        return piRespuesta;
    });
    // Tarea appends each file name to this path as it is, with no separator added.
    psCarpeta = Carpeta_Tareas();
    ASSERT_TRUE(QDir().mkpath(psCarpeta));
    pOtroPrograma = Crear_Mensajes_Sistema();
    ASSERT_TRUE(pOtroPrograma->Conectado());
}

void OrganizerPrueba::TearDown() {
    // Dropping the window before clearing the responder keeps any box raised while it closes
    // answered.
    pVentana.reset();
    Fijar_Respondedor_Cajas({});
    Reloj::Restablecer();
}

QString OrganizerPrueba::Tarea(const QString& rsArchivo, const TTipoTarea& rTarea) {
    const QString ruta = psCarpeta + rsArchivo;
    Grabar_Archivo_Tarea(ruta, rTarea);
    return ruta;
}

// The creation date is always 1 January 2011, two months before the fixed clock, and rdUltima is
// stored as the last run time just as given.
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
    pVentana = std::make_unique<TfrmMain>(raArgumentos, pOpciones);
    pVentana->Mostrar_Al_Iniciar();
    // The folder is read off the window's thread: the start-up ends when the list shows it.
    ASSERT_TRUE(Esperar_Hasta([&] { return Hilo() != nullptr && !pVentana->Carga_Pendiente(); }));
    // Chimora is not beside the test program, which the start-up reports; that box is not what
    // the tests look at.
    paCajas.clear();
}

// The hold point is given to the shared reader before Mostrar_Al_Iniciar, so the very first read
// meets it; the result is that of TRetencion::Esperar, false if the point is not reached in time.
bool OrganizerPrueba::Abrir_Con_Lectura_Retenida(TRetencion& rRetencion) {
    pVentana = std::make_unique<TfrmMain>(QStringList{}, pOpciones);
    Lector().Fijar_Antes_De_Leer(rRetencion.Punto());
    pVentana->Mostrar_Al_Iniciar();
    return rRetencion.Esperar();
}

// The thread and the controller are found by object name among the window's descendants and are
// null until they exist; Lector requires the controller.
TThreadAlerta* OrganizerPrueba::Hilo() const {
    return pVentana->findChild<TThreadAlerta*>(QStringLiteral("ThreadAlerta"));
}

TControladorLista* OrganizerPrueba::Controlador() const {
    return pVentana->findChild<TControladorLista*>(QStringLiteral("ControladorLista"));
}

TLectorCompartido& OrganizerPrueba::Lector() const {
    return *Controlador()->Lector();
}

// Returns one column's display text for every top-level row, in the order of the view's model.
QStringList OrganizerPrueba::Columna(int riColumna) const {
    const QAbstractItemModel* modelo = Control<QTreeView>("ListView")->model();
    QStringList textos;
    for (int i = 0; i < modelo->rowCount(); ++i)
        textos << modelo->index(i, riColumna).data().toString();
    return textos;
}

QString OrganizerPrueba::Seleccionada() const {
    const QModelIndexList seleccion = Control<QTreeView>("ListView")->selectionModel()->selectedRows();
    // The result is empty unless exactly one row is selected, and the text is taken from column 0.
    return seleccion.size() == 1 ? seleccion.first().data().toString() : QString();
}

QModelIndex OrganizerPrueba::Indice_Fila(const QString& rsNombre) const {
    const QAbstractItemModel* modelo = Control<QTreeView>("ListView")->model();
    // Searches column 0 over all rows (-1) for an exact, case-sensitive match; no match yields an
    // invalid index and several yield the first, and both add a failure.
    const QModelIndexList filas =
        modelo->match(modelo->index(0, 0), Qt::DisplayRole, rsNombre, -1, Qt::MatchExactly | Qt::MatchCaseSensitive);
    EXPECT_EQ(filas.size(), 1) << rsNombre.toStdString();
    return filas.value(0);
}

void OrganizerPrueba::Clic_Fila(const QString& rsNombre) {
    auto* lista = Control<QTreeView>("ListView");
    const QModelIndex fila = Indice_Fila(rsNombre);
    ASSERT_TRUE(fila.isValid()) << rsNombre.toStdString();
    // Scrolling first brings the row into the viewport, so the centre of its visual rectangle is a
    // point that can be clicked.
    lista->scrollTo(fila);
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualRect(fila).center());
}

void OrganizerPrueba::Clic_Columna(int riColumna) {
    QHeaderView* cabecera = Control<QTreeView>("ListView")->header();
    // The section position is taken in viewport coordinates, so the click follows horizontal
    // scrolling to the middle of the column header.
    const QPoint punto(cabecera->sectionViewportPosition(riColumna) + cabecera->sectionSize(riColumna) / 2,
                       cabecera->height() / 2);
    QTest::mouseClick(cabecera->viewport(), Qt::LeftButton, {}, punto);
}

// Each line is cut after the first " - " and trimmed, so "x - Started" gives "Started". Lines
// without that separator are kept whole, and a missing log gives an empty list.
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
    // pbRetenida is read with an atomic load because the folder is read on another thread.
    return Esperar_Hasta([this] { return pbRetenida.load(); });
}
