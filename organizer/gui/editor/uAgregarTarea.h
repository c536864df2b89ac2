#pragma once
#include "common/TipoTarea.h"
#include "platform/Ajustes.h"
#include "platform/Carpetas.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimeEdit;
class QTimer;
class QVBoxLayout;
class QWidget;
class TMensajesSistema;
class TSonidosOrganizer;

namespace Organizer {

// What the task editor reads from the main window when it is created: the settings of that
// moment (the test notification stays piDesktopAlertDuracion seconds) and the folders.
struct TAjustesEditor : TAjustes {
    TCarpetas pCarpetas;
    // Tests: shows something in place of the Sound Manager, owned by rDueno and titled rsTitulo;
    // false when it could not be opened. Empty: the Sound Manager itself.
    std::function<bool(QWidget* rDueno, const QString& rsTitulo)> pManejadorDeSonidos;
};

// The wizard that creates and edits reminders: the type page, one schedule page per type and
// the action page; Finish writes the task file.
class TfrmAgregarTarea : public QDialog {
    Q_OBJECT
public:
    // rAlmacen stores what the editor changes in the settings (starting with the session, and the
    // default sound through the Sound Manager).
    TfrmAgregarTarea(const TAjustesEditor& rAjustes, TAlmacenAjustes& rAlmacen, TSonidosOrganizer& rSonidos,
                     QWidget* rParent = nullptr);
    ~TfrmAgregarTarea() override;

    // riIndice -1 opens an empty wizard (rTarea is not read); any other value edits rTarea, the
    // record of the list row riIndice. Always true.
    bool Inicializar(int riIndice, const TTipoTarea& rTarea = TTipoTarea());

Q_SIGNALS:
    // A reminder was written to rsArchivo: reload the list with it selected and tell the thread.
    void Tarea_Grabada(const QString& rsArchivo);
    // The Sound Manager opened from the editor stored a new default sound (a file name of the
    // sounds folder): the main window keeps it and hands it to the alert thread.
    void Default_Sound_Cambiado(const QString& rsArchivo);
    // Show the main window (the test notification's Open item or a click on its text).
    void Abrir_Organizer();

protected:
    void closeEvent(QCloseEvent* rEvento) override;
    void done(int riResultado) override;

private:
    // uAgregarTarea.cpp: the frame, the type page, Next / Back / Cancel.
    void Crear_Marco();
    QWidget* Crear_Pagina_Inicio();
    void Poner_Textos_Marco();
    void Poner_Nombres_Accesibles();
    void Ajustar_Tamano();
    void Tomar_Valores(const TTipoTarea& rTarea);
    void BitBtnSiguienteClick();
    void Siguiente(bool rbPulsado);
    bool Salir_De_Inicio(bool rbPulsado);
    bool Salir_De_Pagina(int riPagina);
    bool Checar_Fin(QRadioButton* rHasta, double rdInicio, double rdFin, QWidget* rFoco);
    void BitBtnAnteriorClick();
    void Mostrar_Pagina(int riPagina, QWidget* rFoco);
    QRadioButton* Radio_De_Tipo(int riTipo) const;
    QWidget* Foco_De_Pagina(int riTipo) const;
    int Lenguaje() const { return pAjustes.piLenguaje; }
    void Error(const QString& rsTexto, QWidget* rFoco);

    // uAgregarTareaPaginas.cpp: the schedule pages, their handlers and summaries.
    void Crear_Paginas();
    void Crear_Pagina_Al_Iniciar(QWidget* rPagina, QVBoxLayout* rCapa);
    void Crear_Fila_Inicio(int riTipo, QWidget* rPagina, QVBoxLayout* rCapa);
    QGroupBox* Crear_Grupo_Dias(int riTipo, QWidget* rPagina);
    void Crear_Grupos_Mensual(QWidget* rPagina, QVBoxLayout* rCapa);
    void Crear_Grupos_Horas(QWidget* rPagina, QVBoxLayout* rCapa);
    QGroupBox* Crear_Grupo_Hasta(int riTipo, QWidget* rPagina);
    void Crear_Resumen(int riTipo, QWidget* rPagina, QVBoxLayout* rCapa);
    void Conectar_Pagina(int riTipo);
    void Conectar_Mensual();
    void Conectar_Horas();
    void Poner_Textos_Paginas();
    void Poner_Mnemonicos();
    void Llenar_Paginas(const TTipoTarea& rTarea);
    void Refrescar_Resumen(int riTipo);
    void Refrescar_Resumenes();
    void RadioButtonSiempreClick(int riTipo);
    void RadioButtonDos6RangeClick();
    void BitBtnDos6AgregarClick();
    void BitBtnDos6BorrarClick();
    void Insertar_Hora(const QString& rsHora);
    QStringList Horas() const;
    // The schedule fields of the record that page riTipo describes (tiTareaTipo = riTipo).
    TTipoTarea Programa_De_Pagina(int riTipo) const;
    // The whole record the wizard describes now (type piTareaTipo), its kept fields included.
    TTipoTarea Tarea_De_Controles() const;
    QString Fecha_Separador() const;
    double Inicio(int riTipo) const;
    double Fin(int riTipo) const;

    // uAgregarTareaAccion.cpp: the action page and its sound controls.
    QWidget* Crear_Pagina_Tres();
    void Poner_Textos_Tres();
    void Llenar_Valores_Tres(const TTipoTarea& rTarea);
    bool Llenar_Combo_Sonidos();
    void CheckBoxTresTocarSonidoClick();
    void CheckBoxTresRepetirSonidoClick();
    void BitBtnTresPlaySoundClick(bool rbPulsado);
    void BitBtnTresManejadorDeSonidosClick();
    bool Mostrar_Manejador_De_Sonidos(const QString& rsTitulo);
    // The entry of the list for the sound rTarea chose, -1 when the list does not have it.
    int Fila_Del_Sonido(const TTipoTarea& rTarea) const;
    // Selects the entry of the file rsArchivo (a name in the sounds folder), when there is one.
    void Seleccionar_Sonido(const QString& rsArchivo);
    // The full path of the file of the selected entry; empty when none is selected.
    QString Archivo_Del_Sonido() const;

    // uAgregarTareaPrueba.cpp: the reminder test.
    void BitBtnTresTestTaskClick();
    QString Mostrar_Desktop_Alert_Prueba(const QString& rsEncabezado, const QString& rsMensaje);
    void Iniciar_Ventana_Prueba();
    void TestAlertClosed();
    void TimerTimer();
    void mSnooze1MinuteClick();
    void mSilencioClick();
    TMensajesSistema& Mensajes();
    void Terminar_Ventana_Prueba(const QString& rsEjecutable);
    void Cerrar_Alerta_Prueba();

    // uAgregarTareaGrabar.cpp: Finish and the writer.
    bool Finalizar();
    bool Activar_Start_With_Windows();
    // A one-time reminder that would never fire is refused (false) with the focus on its time,
    // unless it is an edited one-time reminder whose start was left as it was loaded: its name or
    // its message can still be corrected after it rang.
    bool Checar_Inicio_Pasado(const TTipoTarea& rTarea);
    // False when the write failed (the error is shown).
    bool Grabar_Tarea(const QString& rsArchivo);

    TAjustesEditor pAjustes;
    TAlmacenAjustes& pAlmacen;
    TSonidosOrganizer& pSonidos;

    int piIndice = -1;
    int piTareaTipo = 1;
    QString psArchivoTarea;
    double pdFechaCreacion = 0;
    int piSnoozeTime = -1;
    double pdSnoozeRun = 0;
    double pdLastRunTime = 0;
    // The start of the one-time reminder being edited, as its pickers showed it when it was
    // loaded; 0 for a new reminder or one of another type.
    double pdInicioCargado = 0;
    QString psTituloCabecera;
    QString psBotonSiguiente1;
    QString psBotonSiguiente2;
    QString psElijeUnaOpcion, psFechaMenorALaInicial, psFechaDeFin, psHoraMenorALaInicial, psHoraDeFin,
        psNingunDiaSemanaSeleccionado, psNingunaHoraSeleccionada, psNingunMesSeleccionado, psNingunDiaSeleccionado,
        psErrorNombreTarea, psErrorArchivoSonido;
    // The reminder test: the notification is showing; a test window started less than 2 s ago;
    // the process id of the last test window (0: none).
    bool pbDesktopAlertAbierto = false;
    bool pbVentanaAlertaAbierta = false;
    qint64 pihProcessID = 0;
    QTimer* Timer = nullptr;
    QPointer<QWidget> pAlertaPrueba;
    std::unique_ptr<TMensajesSistema> pMensajes; // made at the first post
    bool pbLlenando = false;                     // summaries wait until every control has its starting value

    // The frame.
    QWidget* PanelArriba = nullptr;
    QLabel* LabelTitulo = nullptr;
    QStackedWidget* PageControl = nullptr;
    QWidget* PanelAbajo = nullptr;
    QPushButton* BitBtnAnterior = nullptr;
    QPushButton* BitBtnSiguiente = nullptr;
    QPushButton* BitBtnCancelar = nullptr;

    // The type page.
    QLabel* LabelTituloUno = nullptr;
    QRadioButton* RadioButtonUnoSoloUnaVez = nullptr;
    QRadioButton* RadioButtonUnoPorHoras = nullptr;
    QRadioButton* RadioButtonUnoDiariamente = nullptr;
    QRadioButton* RadioButtonUnoSemanalmente = nullptr;
    QRadioButton* RadioButtonUnoMensualmente = nullptr;
    QRadioButton* RadioButtonUnoAnualmente = nullptr;
    QRadioButton* RadioButtonUnoCuandoLaPCInicie = nullptr;

    // The start of pages 1, 2, 3, 4, 6, 7 (index = type; 5 has none, 6 no time).
    std::array<QLabel*, 8> LabelDosFechaInicio{};
    std::array<QDateEdit*, 8> DateTimePickerDosFechaInicio{};
    std::array<QTimeEdit*, 8> DateTimePickerDosHoraInicio{};
    std::array<QPushButton*, 8> BitBtnDosNow{};
    std::array<QLabel*, 8> LabelDosResumen{};
    std::array<QPlainTextEdit*, 8> MemoDosResumen{};
    // The repeat-forever / until groups of pages 2, 3, 6, 7.
    std::array<QGroupBox*, 8> GroupBoxDosHasta{};
    std::array<QRadioButton*, 8> RadioButtonDosSiempre{};
    std::array<QRadioButton*, 8> RadioButtonDosHasta{};
    std::array<QLabel*, 8> LabelDosFechaFin{};
    std::array<QDateEdit*, 8> DateTimePickerDosFechaFin{};
    std::array<QTimeEdit*, 8> DateTimePickerDosHoraFin{};
    // Weekday groups of pages 3 and 6.
    std::array<QGroupBox*, 8> GroupBoxDosDias{};
    std::array<QLabel*, 8> LabelDosRepetirEn{};
    std::array<std::array<QCheckBox*, 7>, 8> CheckBoxDosDia{};
    std::array<QPushButton*, 8> BitBtnDosTodosDias{};
    std::array<QPushButton*, 8> BitBtnDosNingunoDias{};

    QCheckBox* CheckBoxDos1AutoDelete = nullptr;

    QGroupBox* GroupBoxDos4Meses = nullptr;
    QLabel* LabelDos4Meses = nullptr;
    std::array<QCheckBox*, 12> CheckBoxDos4Mes{};
    QPushButton* BitBtnDos4TodosMeses = nullptr;
    QPushButton* BitBtnDos4NingunoMeses = nullptr;
    QGroupBox* GroupBoxDos4Dias = nullptr;
    QLabel* LabelDos4Dias = nullptr;
    std::array<QCheckBox*, 31> CheckBoxDos4d{};
    QCheckBox* CheckBoxDos4dUltimo = nullptr;
    QPushButton* BitBtnDos4TodosDias = nullptr;
    QPushButton* BitBtnDos4NingunoDias = nullptr;

    QGroupBox* GroupBoxDos5 = nullptr;
    QLabel* LabelDos5Nota = nullptr;
    QCheckBox* CheckBoxDos5StartWithWindows = nullptr;

    QRadioButton* RadioButtonDos6Range = nullptr;
    QGroupBox* GroupBoxDos6Rango = nullptr;
    QLabel* LabelDos6StartTime = nullptr;
    QTimeEdit* DateTimePickerDos6StartTime = nullptr;
    QLabel* LabelDos6EndTime = nullptr;
    QTimeEdit* DateTimePickerDos6EndTime = nullptr;
    QLabel* LabelDos6RepeatEvery = nullptr;
    QComboBox* ComboBoxDos6RepeatEvery = nullptr;
    QRadioButton* RadioButtonDos6Hours = nullptr;
    QGroupBox* GroupBoxDos6Horas = nullptr;
    QTimeEdit* DateTimePickerDos6Hora = nullptr;
    QPushButton* BitBtnDos6Agregar = nullptr;
    QListWidget* ListBoxDos6Horas = nullptr;
    QPushButton* BitBtnDos6Borrar = nullptr;

    // The action page.
    QLabel* LabelNombreTres = nullptr;
    QLineEdit* EditTresTituloTarea = nullptr;
    QLabel* LabelTresMensaje = nullptr;
    QPlainTextEdit* MemoTresMensaje = nullptr;
    QLabel* LabelTresCuandoInicie = nullptr;
    QGroupBox* GroupBoxTresCuandoInicie = nullptr;
    QRadioButton* RadioButtonTresMostrarMensaje = nullptr;
    QRadioButton* RadioButtonTresAbrirVentana = nullptr;
    QRadioButton* RadioButtonTresAmbas = nullptr;
    QCheckBox* CheckBoxTresTocarSonido = nullptr;
    QGroupBox* GroupBoxTresTocarSonido = nullptr;
    QRadioButton* RadioButtonTresUsarSonidoDefault = nullptr;
    QRadioButton* RadioButtonTresSeleccionarSonido = nullptr;
    QComboBox* ComboBoxTresSeleccionaUnSonido = nullptr;
    QCheckBox* CheckBoxTresRepetirSonido = nullptr;
    QPushButton* BitBtnTresPlaySound = nullptr;
    QPushButton* BitBtnTresStopSound = nullptr;
    QPushButton* BitBtnTresManejadorDeSonidos = nullptr;
    QPushButton* BitBtnTresTestTask = nullptr;
};

} // namespace Organizer
