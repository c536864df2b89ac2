/*
 * Drives the task wizard the way a user would. SetUp fixes the time zone and clock, points every
 * folder at a temporary directory, creates empty sound files and routes every message box into
 * paCajas with piRespuesta as the answer. Abrir must run before any other helper, because each
 * helper finds its widget by object name inside pVentana through Control. The click, typing and
 * choice helpers change the wizard's fields. Pagina, Foco, Cajas and Lineas_Del_Archivo read back
 * the page, the focus, the boxes and the saved task file for the test to check. TearDown undoes
 * the global settings, the window first.
 */
#include "ApoyoAgregarTarea.h"

#include "common/ArchivoTarea.h"
#include "common/FechaOle.h"
#include "common/NumeroSinPunto.h"
#include "common/Reloj.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>

void AddTaskWizard::SetUp() {
    pZona = std::make_unique<ZonaHorariaDePrueba>("America/Mexico_City");
    // The clock is fixed so that every time the wizard derives from now is the same on every run.
    Reloj::Fijar(FechaOle::Desde(2011, 3, 1, 9, 0, 5, 250));
    const QString base = pCarpeta.path() + QLatin1Char('/');
    // The user and temp folders share the temporary directory, while task files go to its System/
    // subfolder, which Archivos_De_Tareas lists.
    pAjustes.pCarpetas.psAppDataAllUsers = base;
    pAjustes.pCarpetas.psAppDataSystemLocal = base + QStringLiteral("System/");
    pAjustes.pCarpetas.psAppDataSoundsAllUsers = base + QStringLiteral("Sounds/");
    pAjustes.pCarpetas.psUserTempDir = base;
    pAjustes.psDefaultSound = QStringLiteral("s1.mp3");
    pAjustes.psFontMensaje = QStringLiteral("DejaVu Sans");
    QDir().mkpath(pAjustes.pCarpetas.psAppDataSoundsAllUsers);
    // These files exist before pSonidos is constructed below; opening each one for writing creates
    // it empty, and a failed open stops SetUp.
    for (const char* sonido : {"s1.mp3", "s3.mp3", "Bell.wav"}) {
        QFile archivo(pAjustes.pCarpetas.psAppDataSoundsAllUsers + QLatin1String(sonido));
        ASSERT_TRUE(archivo.open(QIODevice::WriteOnly));
    }
    pSonidos = std::make_unique<TSonidosOrganizer>();
    // The lambda holds this and reads piRespuesta when a box appears, so a test may change the
    // answer before its box shows; TearDown clears the responder before the fixture goes away.
    Organizer::Fijar_Respondedor_Cajas([this](const Organizer::TCajaMensaje& rCaja) {
        paCajas << rCaja;
        return piRespuesta;
    });
}

void AddTaskWizard::TearDown() {
    // The window is destroyed before the responder is cleared, so boxes raised while it closes are
    // still answered and recorded.
    pVentana.reset();
    Organizer::Fijar_Respondedor_Cajas({});
    Reloj::Restablecer();
    pZona.reset();
}

void AddTaskWizard::Abrir(int riIndice, const TTipoTarea& rTarea, int riLenguaje, bool rbStartWithWindows) {
    pAjustes.piLenguaje = riLenguaje;
    pAjustes.pbStartWithWindows = rbStartWithWindows;
    // Any earlier window is dropped and pAlmacen is refilled from pAjustes before the new window
    // is built, so Abrir can be called again in one test with other options.
    pVentana.reset();
    pAlmacen.Fijar(pAjustes);
    pVentana = std::make_unique<Organizer::TfrmAgregarTarea>(pAjustes, pAlmacen, *pSonidos);
    QObject::connect(pVentana.get(), &Organizer::TfrmAgregarTarea::Tarea_Grabada,
                     [this](const QString& rsArchivo) { paGrabadas << rsArchivo; });
    ASSERT_TRUE(pVentana->Inicializar(riIndice, rTarea));
    pVentana->show();
    // Foco reads the application's focus widget, so the window must be active before a test checks
    // it; a failed wait ends Abrir.
    QApplication::setActiveWindow(pVentana.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(pVentana.get()));
}

void AddTaskWizard::Clic(const char* rsNombre) {
    // When Control finds nothing it has already added a failure, so nothing is clicked; a hidden
    // control fails the test because the page shown does not offer it.
    if (auto* boton = Control<QAbstractButton>(rsNombre)) {
        ASSERT_TRUE(boton->isVisible()) << rsNombre << " is not on the page shown";
        // The click goes 8 pixels in from the left edge at half the height, a point inside any
        // check box, radio or push button wider than 8 pixels.
        QTest::mouseClick(boton, Qt::LeftButton, {}, QPoint(8, boton->height() / 2));
    }
}

void AddTaskWizard::Escribir(const char* rsNombre, const QString& rsTexto) {
    QWidget* campo = Control<QWidget>(rsNombre);
    ASSERT_NE(campo, nullptr);
    // Only line and plain text fields are cleared; any other widget keeps its text and the keys
    // are added to it.
    if (auto* linea = qobject_cast<QLineEdit*>(campo))
        linea->clear();
    if (auto* memo = qobject_cast<QPlainTextEdit*>(campo))
        memo->clear();
    // Line breaks are typed as Return.
    const QStringList partes = rsTexto.split(QLatin1Char('\n'));
    // For "a\nb" the parts are "a" and "b": "a" is typed, then Return, then "b".
    for (qsizetype i = 0; i < partes.size(); ++i) {
        if (i > 0)
            QTest::keyClick(campo, Qt::Key_Return);
        QTest::keyClicks(campo, partes.at(i));
    }
}

// The date is set directly rather than typed, so no key events reach the picker; a missing picker
// is reported only by Control.
void AddTaskWizard::Fecha(const char* rsNombre, const QDate& rdFecha) {
    if (auto* picker = Control<QDateEdit>(rsNombre))
        picker->setDate(rdFecha);
}

void AddTaskWizard::Hora(const char* rsNombre, const QTime& rdHora) {
    if (auto* picker = Control<QTimeEdit>(rsNombre))
        picker->setTime(rdHora);
}

void AddTaskWizard::Elegir(const char* rsNombre, const QString& rsTexto) {
    auto* lista = Control<QComboBox>(rsNombre);
    ASSERT_NE(lista, nullptr);
    // findText matches the whole item text exactly and case-sensitively, and a text that is not in
    // the list fails the test before the index changes.
    const int fila = lista->findText(rsTexto);
    ASSERT_GE(fila, 0) << rsNombre << " has no " << rsTexto.toStdString();
    lista->setCurrentIndex(fila);
}

// Returns the name of the page shown after the click; this is still the current page if the wizard
// did not move on.
QString AddTaskWizard::Siguiente() {
    Clic("BitBtnSiguiente");
    return Pagina();
}

QString AddTaskWizard::Pagina() const {
    auto* paginas = Control<QStackedWidget>("PageControl");
    // Returns the current page's object name, or an empty string when there is no page control.
    return paginas ? paginas->currentWidget()->objectName() : QString();
}

QString AddTaskWizard::Foco() const {
    // Walks up from the focus widget to the first ancestor that has an object name, so a picker
    // focused in its inner line edit reports the picker's own name; the result is empty when
    // nothing has focus.
    QWidget* foco = QApplication::focusWidget();
    // A picker's focus sits in its line edit.
    while (foco && foco->objectName().isEmpty())
        foco = foco->parentWidget();
    return foco ? foco->objectName() : QString();
}

QStringList AddTaskWizard::Cajas() {
    QStringList textos;
    for (const auto& caja : paCajas)
        textos << caja.psTexto;
    // Reading empties paCajas, so each call returns only the boxes shown since the previous call.
    paCajas.clear();
    return textos;
}

QStringList AddTaskWizard::Archivos_De_Tareas() const {
    QStringList archivos;
    const QDir carpeta(pAjustes.pCarpetas.psAppDataSystemLocal);
    // Only .od files directly in the System/ folder are listed, not those in subfolders, and each
    // is returned as a full path.
    for (const QString& nombre : carpeta.entryList({QStringLiteral("*.od")}, QDir::Files))
        archivos << carpeta.filePath(nombre);
    return archivos;
}

QStringList AddTaskWizard::Lineas_Del_Archivo(QString* rsArchivo) const {
    const QStringList archivos = Archivos_De_Tareas();
    // With zero or several task files this adds a failure naming them and returns an empty list
    // without setting rsArchivo.
    EXPECT_EQ(archivos.size(), 1) << archivos.join(QLatin1Char(' ')).toStdString();
    if (archivos.size() != 1)
        return {};
    if (rsArchivo)
        *rsArchivo = archivos.first();
    return Leer_Lineas_Archivo_Tarea(archivos.first());
}

QString F(int riAnio, int riMes, int riDia, int riHora, int riMinuto, int riSegundo) {
    // The date-time is built with FechaOle::Desde and formatted with Float_To_Str_Sin_Punto, the
    // same text that expected task-file lines are compared against.
    return Float_To_Str_Sin_Punto(FechaOle::Desde(riAnio, riMes, riDia, riHora, riMinuto, riSegundo));
}
