/*
 * Builds the reminder wizard's frame and its type page, and moves between pages with Next and
 * Back. All pages sit in one stacked widget inside a scroll area: the type page at index 0, the
 * action page at index 8, and the schedule page of each type at the index equal to that type, so a
 * type value goes straight to Mostrar_Pagina. Inicializar must run before the dialog is used: it
 * sets the texts, the size and the starting values, and for an edited reminder it moves past the
 * type page. Leaving a schedule page checks its fields and shows an error with the focus on the
 * control to correct, while Next on the action page hands over to Finalizar. Every page change and
 * every way out stops the audio that pSonidos plays.
 */
#include "organizer/gui/editor/uAgregarTarea.h"

#include "common/FechaOle.h"
#include "common/Reloj.h"
#include "common/TextoFecha.h"
#include "common/audio/SonidosOrganizer.h"
#include "organizer/gui/base/uControles.h"
#include "organizer/gui/base/uMensajes.h"
#include "organizer/gui/base/uTextos.h"
#include "organizer/gui/editor/uAgregarTareaFechas.h"
#include "platform/MensajesSistema.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace Organizer {

namespace {
// Line break inside error texts; two in a row leave a blank line between the problem and the
// offending value.
const QChar CR(0x000D);
// Stack indexes of the type page and the action page; the schedule pages lie between them, one per
// type.
constexpr int kPaginaInicio = 0;
constexpr int kPaginaTres = 8;
} // namespace

// Only builds the controls: they carry no text, size or value until Inicializar.
TfrmAgregarTarea::TfrmAgregarTarea(const TAjustesEditor& rAjustes, TAlmacenAjustes& rAlmacen,
                                   TSonidosOrganizer& rSonidos, QWidget* rParent)
    : QDialog(rParent), pAjustes(rAjustes), pAlmacen(rAlmacen), pSonidos(rSonidos) {
    setObjectName(QStringLiteral("frmAgregarTarea"));
    setModal(true);
    Crear_Marco();
}

// Closes any test notification still open, so it does not outlive the editor.
TfrmAgregarTarea::~TfrmAgregarTarea() {
    Cerrar_Alerta_Prueba();
}

void TfrmAgregarTarea::Crear_Marco() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    PanelArriba = Nuevo_Control<QWidget>(this, "PanelArriba");
    // Fixed height, so its minimum height equals 41 too; Ajustar_Tamano adds the minimum heights
    // of both panels.
    PanelArriba->setFixedHeight(41);
    PanelArriba->setAutoFillBackground(true);
    PanelArriba->setBackgroundRole(QPalette::Base);
    LabelTitulo = Nuevo_Control<QLabel>(PanelArriba, "LabelTitulo");
    QFont titulo = LabelTitulo->font();
    titulo.setPointSize(10);
    titulo.setBold(true);
    LabelTitulo->setFont(titulo);
    auto* arriba = new QHBoxLayout(PanelArriba);
    arriba->setContentsMargins(12, 0, 12, 0);
    arriba->addWidget(LabelTitulo);
    raiz->addWidget(PanelArriba);

    // Pages change only through the buttons below: the stack has no tabs to click.
    PageControl = Nuevo_Control<QStackedWidget>(this, "PageControl");
    PageControl->addWidget(Crear_Pagina_Inicio());
    Crear_Paginas();
    PageControl->addWidget(Crear_Pagina_Tres());
    // The tallest page (the monthly one) does not fit a small or scaled screen: the page scrolls,
    // Back, Next and Cancel stay in sight.
    auto* desplazable = Nuevo_Control<QScrollArea>(this, "ScrollBoxPaginas");
    // The stack follows the area's size and only scrolls when the area is smaller than the stack's
    // hint.
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setWidget(PageControl);
    // Stretch 1 gives all spare height to the pages; the two 41-pixel panels keep their size.
    raiz->addWidget(desplazable, 1);

    PanelAbajo = Nuevo_Control<QWidget>(this, "PanelAbajo");
    PanelAbajo->setFixedHeight(41);
    auto* abajo = new QHBoxLayout(PanelAbajo);
    abajo->setContentsMargins(12, 0, 12, 0);
    abajo->addStretch(1);
    const auto boton = [this, abajo](const char* rsNombre) {
        auto* b = Nuevo_Control<QPushButton>(PanelAbajo, rsNombre);
        // With autoDefault off, a focused button does not become the dialog's default and is not
        // pressed by Enter.
        b->setAutoDefault(false);
        abajo->addWidget(b);
        return b;
    };
    BitBtnAnterior = boton("BitBtnAnterior");
    BitBtnSiguiente = boton("BitBtnSiguiente");
    abajo->addSpacing(12);
    BitBtnCancelar = boton("BitBtnCancelar");
    raiz->addWidget(PanelAbajo);

    connect(BitBtnSiguiente, &QPushButton::clicked, this, &TfrmAgregarTarea::BitBtnSiguienteClick);
    connect(BitBtnAnterior, &QPushButton::clicked, this, &TfrmAgregarTarea::BitBtnAnteriorClick);
    // Cancel goes through reject, so the done override below also runs for it.
    connect(BitBtnCancelar, &QPushButton::clicked, this, &TfrmAgregarTarea::reject);
    Poner_Nombres_Accesibles();
    // Starting size only; Ajustar_Tamano replaces it once the texts of the language are set.
    resize(607, 538);
}

// Every page whole where the screen has room for it (with the texts of the language), no larger
// than the screen's free area.
void TfrmAgregarTarea::Ajustar_Tamano() {
    // A stacked widget's hint is the largest of its pages' hints, so one size fits every page.
    const QSize paginas = PageControl->sizeHint();
    // The scroll bar's width is added so that a vertical bar does not push the page into needing a
    // horizontal one.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Never so small that a page needs its side scroll bar, as long as that fits half of 1280.
    setMinimumSize(std::min(PageControl->minimumSizeHint().width() + barra, 600), 300);
    // Example: a page hint of 700x650 with a 16-pixel bar gives 716 wide and 41+41+650 = 732 high;
    // a screen with 1366x728 free bounds that to 1229x655, so the result is 716x655 and the page
    // scrolls.
    QSize tamano(std::max(607, paginas.width() + barra),
                 std::max(538, PanelArriba->minimumHeight() + PanelAbajo->minimumHeight() + paginas.height()));
    // screen() may be null, in which case the size is not bounded.
    if (const QScreen* pantalla = screen())
        tamano = tamano.boundedTo(pantalla->availableGeometry().size() * 9 / 10);
    resize(tamano);
}

// The fields read aloud by a screen reader, whose labels sit apart from them.
void TfrmAgregarTarea::Poner_Nombres_Accesibles() {
    EditTresTituloTarea->setAccessibleName(Texto(Lenguaje(), "Reminder name", "Nombre del recordatorio"));
    MemoTresMensaje->setAccessibleName(Texto(Lenguaje(), "Message", "Mensaje"));
    // Not every index has these controls, so the array slots of types without them stay null and
    // are skipped.
    for (std::size_t i = 0; i < DateTimePickerDosFechaInicio.size(); ++i) {
        if (DateTimePickerDosFechaInicio[i])
            DateTimePickerDosFechaInicio[i]->setAccessibleName(Texto(Lenguaje(), "Start date", "Fecha de inicio"));
        if (DateTimePickerDosHoraInicio[i])
            DateTimePickerDosHoraInicio[i]->setAccessibleName(Texto(Lenguaje(), "Start time", "Hora de inicio"));
        if (DateTimePickerDosFechaFin[i])
            DateTimePickerDosFechaFin[i]->setAccessibleName(Texto(Lenguaje(), "End date", "Fecha de fin"));
        if (DateTimePickerDosHoraFin[i])
            DateTimePickerDosHoraFin[i]->setAccessibleName(Texto(Lenguaje(), "End time", "Hora de fin"));
        if (MemoDosResumen[i])
            MemoDosResumen[i]->setAccessibleName(Texto(Lenguaje(), "Summary", "Resumen"));
    }
    // The time-range and time-list controls exist once, on the hourly page only.
    DateTimePickerDos6StartTime->setAccessibleName(Texto(Lenguaje(), "Start time", "Hora de inicio"));
    DateTimePickerDos6EndTime->setAccessibleName(Texto(Lenguaje(), "End time", "Hora de fin"));
    DateTimePickerDos6Hora->setAccessibleName(Texto(Lenguaje(), "Time to add", "Hora a agregar"));
    ListBoxDos6Horas->setAccessibleName(Texto(Lenguaje(), "Times", "Horas"));
}

QWidget* TfrmAgregarTarea::Crear_Pagina_Inicio() {
    auto* pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabSheetInicio"));
    auto* capa = new QVBoxLayout(pagina);
    capa->setContentsMargins(40, 24, 40, 24);
    LabelTituloUno = Nuevo_Control<QLabel>(pagina, "LabelTituloUno");
    capa->addWidget(LabelTituloUno);
    capa->addSpacing(12);
    // The group makes the seven radios exclusive, so at most one type is checked; the page owns
    // it.
    auto* grupo = new QButtonGroup(pagina);
    const auto radio = [&](const char* rsNombre) {
        auto* r = Nuevo_Control<QRadioButton>(pagina, rsNombre);
        grupo->addButton(r);
        capa->addWidget(r);
        return r;
    };
    RadioButtonUnoSoloUnaVez = radio("RadioButtonUnoSoloUnaVez");
    RadioButtonUnoPorHoras = radio("RadioButtonUnoPorHoras");
    RadioButtonUnoDiariamente = radio("RadioButtonUnoDiariamente");
    RadioButtonUnoSemanalmente = radio("RadioButtonUnoSemanalmente");
    RadioButtonUnoMensualmente = radio("RadioButtonUnoMensualmente");
    RadioButtonUnoAnualmente = radio("RadioButtonUnoAnualmente");
    RadioButtonUnoCuandoLaPCInicie = radio("RadioButtonUnoCuandoLaPCInicie");
    capa->addStretch(1);
    return pagina;
}

void TfrmAgregarTarea::Poner_Textos_Marco() {
    setWindowTitle(Texto(Lenguaje(), "Nerla Organizer", "Organizador Nerla"));
    // Depends on piIndice, which Inicializar sets before calling this.
    LabelTitulo->setText(piIndice == -1 ? Texto(Lenguaje(), "Add Reminder", "Agregar Recordatorio")
                                        : Texto(Lenguaje(), "Edit Reminder", "Editar Recordatorio"));
    LabelTituloUno->setText(Texto(Lenguaje(), "Choose the reminder type", "Selecciona el tipo de recordatorio"));
    RadioButtonUnoSoloUnaVez->setText(Texto(Lenguaje(), "&One Time", "Solo Una &Vez"));
    RadioButtonUnoPorHoras->setText(Texto(Lenguaje(), "&Hourly", "&Por Horas"));
    RadioButtonUnoDiariamente->setText(Texto(Lenguaje(), "&Daily", "&Diario"));
    RadioButtonUnoSemanalmente->setText(Texto(Lenguaje(), "&Weekly", "&Semanal"));
    RadioButtonUnoMensualmente->setText(Texto(Lenguaje(), "&Monthly", "&Mensual"));
    RadioButtonUnoAnualmente->setText(Texto(Lenguaje(), "&Yearly", "&Anual"));
    RadioButtonUnoCuandoLaPCInicie->setText(
        Texto(Lenguaje(), "When the &Computer Starts", "Cuando la &Computadora Inicie"));
    BitBtnAnterior->setText(Texto(Lenguaje(), "< &Back", "< A&nterior"));
    BitBtnSiguiente->setText(Texto(Lenguaje(), "&Next >", "Si&guiente >"));
    BitBtnCancelar->setText(Texto(Lenguaje(), "Cancel", "Cancelar"));
    // Kept so Back and Next can put this text back after the button showed Finish.
    psBotonSiguiente1 = BitBtnSiguiente->text();
    psBotonSiguiente2 = Texto(Lenguaje(), "&Finish", "&Finalizar");

    // Built once per language so that the checks can pass them to Error.
    psElijeUnaOpcion = Texto(Lenguaje(), "Please choose an option", "Por favor elige una opción");
    psFechaMenorALaInicial =
        Texto(Lenguaje(), "The end date is earlier than start date", "La fecha fin es anterior a la fecha inicio");
    psFechaDeFin = Texto(Lenguaje(), "End date", "Fecha Fin");
    psHoraMenorALaInicial =
        Texto(Lenguaje(), "The end time is earlier than start time", "La hora fin es anterior a la hora inicio");
    psHoraDeFin = Texto(Lenguaje(), "End time", "Hora Fin");
    psNingunDiaSemanaSeleccionado = Texto(Lenguaje(), "Please choose at least one day of the week",
                                          "Por favor selecciona al menos un día de la semana");
    psNingunaHoraSeleccionada = Texto(Lenguaje(), "Please add at least one hour", "Por favor agrega al menos una hora");
    psNingunMesSeleccionado =
        Texto(Lenguaje(), "Please choose at least one month", "Por favor selecciona al menos un mes");
    psNingunDiaSeleccionado =
        Texto(Lenguaje(), "Please choose at least one day", "Por favor selecciona al menos un día");
    psErrorNombreTarea = Texto(Lenguaje(), "Please enter a Name", "Por favor escribe el Nombre");
    psErrorArchivoSonido = Texto(Lenguaje(), "Sound file not found. Please verify the correct file name was given",
                                 "No se encontró el archivo de sonido. Por favor verifica que esté bien escrito");
}

bool TfrmAgregarTarea::Inicializar(int riIndice, const TTipoTarea& rTarea) {
    // Must come first: Poner_Textos_Marco reads it for the Add or Edit title.
    piIndice = riIndice;
    Poner_Textos_Marco();
    Poner_Textos_Paginas();
    Poner_Textos_Tres();
    Poner_Mnemonicos();
    // Sized after every text is set, because the page hints depend on the language's texts.
    Ajustar_Tamano();
    // The plain header is kept before Salir_De_Inicio appends " - type" to it.
    psTituloCabecera = LabelTitulo->text();
    PageControl->setCurrentIndex(kPaginaInicio);
    // The type page is the first one, so there is nothing to go back to.
    BitBtnAnterior->setEnabled(false);
    Llenar_Combo_Sonidos();

    TTipoTarea valores;
    if (riIndice == -1) {
        // No start and no end: the pages propose theirs (Llenar_Paginas).
        valores.tiChimora = ModoAvisoYVentana;
        valores.tiTocarSonido = 1;
        valores.tiUsarSonidoDefault = 1;
    } else {
        valores = rTarea;
    }
    // Keeps the fields that no page shows (file, creation date, snooze, last run) so that they can
    // be written back later.
    Tomar_Valores(valores);
    Radio_De_Tipo(piTareaTipo)->setChecked(true);
    Llenar_Paginas(valores);
    // Read from the pickers after Llenar_Paginas has filled them, so Checar_Inicio_Pasado can tell
    // whether the start was left as loaded; 0 for new reminders and for other types.
    pdInicioCargado = riIndice != -1 && valores.tiTareaTipo == TipoUnaVez ? Inicio(TipoUnaVez) : 0;
    // Checked for every record, new or edited.
    CheckBoxDos5StartWithWindows->setChecked(true);
    Llenar_Valores_Tres(valores);

    if (riIndice != -1)
        Siguiente(false);
    CheckBoxTresTocarSonidoClick();
    return true;
}

void TfrmAgregarTarea::Tomar_Valores(const TTipoTarea& rTarea) {
    psArchivoTarea = rTarea.tsFile;
    // Any type outside TipoUnaVez..TipoAnual is treated as a one-time reminder, the same fallback
    // as Radio_De_Tipo.
    piTareaTipo = rTarea.tiTareaTipo >= TipoUnaVez && rTarea.tiTareaTipo <= TipoAnual ? rTarea.tiTareaTipo : TipoUnaVez;
    pdFechaCreacion = rTarea.tdFechaCreacion;
    piSnoozeTime = rTarea.tiSnoozeTime;
    pdSnoozeRun = rTarea.tdSnoozeRun;
    pdLastRunTime = rTarea.tdLastRunTime;
}

QRadioButton* TfrmAgregarTarea::Radio_De_Tipo(int riTipo) const {
    switch (riTipo) {
    case TipoDiaria:
        return RadioButtonUnoDiariamente;
    case TipoSemanal:
        return RadioButtonUnoSemanalmente;
    case TipoMensual:
        return RadioButtonUnoMensualmente;
    case TipoAlIniciar:
        return RadioButtonUnoCuandoLaPCInicie;
    case TipoHoras:
        return RadioButtonUnoPorHoras;
    case TipoAnual:
        return RadioButtonUnoAnualmente;
    default:
        return RadioButtonUnoSoloUnaVez;
    }
}

QWidget* TfrmAgregarTarea::Foco_De_Pagina(int riTipo) const {
    if (riTipo == TipoAlIniciar)
        return CheckBoxDos5StartWithWindows;
    // at() throws for an index outside 0..7; Siguiente catches it and shows it as Error 407.
    return DateTimePickerDosFechaInicio.at(std::size_t(riTipo));
}

void TfrmAgregarTarea::Mostrar_Pagina(int riPagina, QWidget* rFoco) {
    PageControl->setCurrentIndex(riPagina);
    // Null leaves the focus where it is, as when the wizard is opened for editing.
    if (rFoco)
        rFoco->setFocus();
}

void TfrmAgregarTarea::Error(const QString& rsTexto, QWidget* rFoco) {
    // Shows the text in an error box, then returns the focus to the control the user has to
    // correct.
    MessageBoxBeep(this, rsTexto, QStringLiteral("Error"), 0, Lenguaje());
    if (rFoco)
        rFoco->setFocus();
}

void TfrmAgregarTarea::BitBtnSiguienteClick() {
    Siguiente(true);
}

void TfrmAgregarTarea::Siguiente(bool rbPulsado) {
    try {
        // Any sound being previewed stops before the page changes.
        pSonidos.Stop_Audio_Interno();
        const int pagina = PageControl->currentIndex();
        if (pagina == kPaginaTres) {
            // On a false return the dialog stays open on the action page.
            if (Finalizar())
                accept();
            return;
        }
        const bool movido = pagina == kPaginaInicio ? Salir_De_Inicio(rbPulsado) : Salir_De_Pagina(pagina);
        if (!movido)
            return;
        BitBtnAnterior->setEnabled(true);
        // The button reads Finish only when the action page is now the current page.
        BitBtnSiguiente->setText(PageControl->currentIndex() == kPaginaTres ? psBotonSiguiente2 : psBotonSiguiente1);
    } catch (const std::exception& e) {
        // Any exception from the page steps is reported with the fixed code 407 and its text, and
        // the dialog stays on its page.
        MessageBoxBeep(this, QStringLiteral("Error 407") + CR + QString::fromUtf8(e.what()), QStringLiteral("Error"), 0,
                       Lenguaje());
    }
}

bool TfrmAgregarTarea::Salir_De_Inicio(bool rbPulsado) {
    // The first checked type in this order decides.
    const std::array<std::pair<QRadioButton*, int>, 7> tipos = {{{RadioButtonUnoSoloUnaVez, TipoUnaVez},
                                                                 {RadioButtonUnoDiariamente, TipoDiaria},
                                                                 {RadioButtonUnoSemanalmente, TipoSemanal},
                                                                 {RadioButtonUnoMensualmente, TipoMensual},
                                                                 {RadioButtonUnoCuandoLaPCInicie, TipoAlIniciar},
                                                                 {RadioButtonUnoPorHoras, TipoHoras},
                                                                 {RadioButtonUnoAnualmente, TipoAnual}}};
    for (const auto& [radio, tipo] : tipos) {
        if (!radio->isChecked())
            continue;
        // When the settings already start with the system, the start-up page is skipped; Back
        // mirrors this.
        if (tipo == TipoAlIniciar && pAjustes.pbStartWithWindows)
            Mostrar_Pagina(kPaginaTres, rbPulsado ? EditTresTituloTarea : nullptr);
        else
            Mostrar_Pagina(tipo, rbPulsado ? Foco_De_Pagina(tipo) : nullptr);
        // Example: "Add Reminder" and "&Daily" give "Add Reminder - Daily"; the mnemonic sign is
        // removed.
        LabelTitulo->setText(psTituloCabecera + QStringLiteral(" - ") + radio->text().remove(QLatin1Char('&')));
        piTareaTipo = tipo;
        Refrescar_Resumen(tipo);
        return true;
    }
    Error(psElijeUnaOpcion, nullptr);
    return false;
}

bool TfrmAgregarTarea::Checar_Fin(QRadioButton* rHasta, double rdInicio, double rdFin, QWidget* rFoco) {
    // Passes when "until" is not chosen or when the end is not earlier than the start; equal
    // values pass.
    if (!rHasta->isChecked() || FechaOle::Lineal(rdInicio) <= FechaOle::Lineal(rdFin))
        return true;
    // Example: "The end date is earlier than start date", a blank line, then "End date = "
    // followed by the end formatted.
    Error(psFechaMenorALaInicial + CR + CR + psFechaDeFin + QStringLiteral(" = ") +
              Convertir_FechaHora_a_Cadena(rdFin, QStringLiteral(" "), true, true, true, false, false, Lenguaje()),
          rFoco);
    return false;
}

bool TfrmAgregarTarea::Salir_De_Pagina(int riPagina) {
    // True when page riTipo has none of its seven weekday boxes checked.
    const auto ningunDia = [this](int riTipo) {
        for (QCheckBox* c : CheckBoxDosDia.at(std::size_t(riTipo)))
            if (c->isChecked())
                return false;
        return true;
    };
    // Runs the end check with the controls of page riTipo and puts the focus on its end date when
    // it fails.
    const auto hasta = [&](int riTipo) {
        return Checar_Fin(RadioButtonDosHasta.at(std::size_t(riTipo)), Inicio(riTipo), Fin(riTipo),
                          DateTimePickerDosFechaFin.at(std::size_t(riTipo)));
    };
    switch (riPagina) {
    case TipoDiaria:
    case TipoAnual:
        // Daily and yearly pages only need a valid end.
        if (!hasta(riPagina))
            return false;
        break;
    case TipoSemanal:
        if (ningunDia(TipoSemanal)) {
            Error(psNingunDiaSemanaSeleccionado, CheckBoxDosDia[TipoSemanal][0]);
            return false;
        }
        if (!hasta(TipoSemanal))
            return false;
        break;
    case TipoMensual: {
        const auto alguno = [](const auto& raCajas) {
            return std::any_of(raCajas.begin(), raCajas.end(), [](QCheckBox* c) { return c->isChecked(); });
        };
        if (!alguno(CheckBoxDos4Mes)) {
            Error(psNingunMesSeleccionado, CheckBoxDos4Mes[0]);
            return false;
        }
        // A monthly reminder needs a day number or the "last day" box in addition to a month.
        if (!alguno(CheckBoxDos4d) && !CheckBoxDos4dUltimo->isChecked()) {
            Error(psNingunDiaSeleccionado, CheckBoxDos4d[0]);
            return false;
        }
        break;
    }
    case TipoHoras: {
        // List mode needs at least one time.
        if (RadioButtonDos6Hours->isChecked() && ListBoxDos6Horas->count() == 0) {
            Error(psNingunaHoraSeleccionada, BitBtnDos6Agregar);
            return false;
        }
        if (RadioButtonDos6Range->isChecked()) {
            // Both times are placed on today's date, so only clock times compare: 22:00 to 06:00
            // is refused, 08:00 to 08:00 passes.
            const QDate hoy = FechaOle::Fecha(Reloj::Ahora());
            const double inicio = Fecha_Hora(hoy, DateTimePickerDos6StartTime->time());
            const double fin = Fecha_Hora(hoy, DateTimePickerDos6EndTime->time());
            if (FechaOle::Lineal(inicio) > FechaOle::Lineal(fin)) {
                Error(psHoraMenorALaInicial + CR + CR + psHoraDeFin + QStringLiteral(" = ") +
                          Convertir_Fecha_a_HHMM(fin, true),
                      DateTimePickerDos6StartTime);
                return false;
            }
        }
        if (ningunDia(TipoHoras)) {
            Error(psNingunDiaSemanaSeleccionado, CheckBoxDosDia[TipoHoras][0]);
            return false;
        }
        if (!hasta(TipoHoras))
            return false;
        break;
    }
    default: // one time and the start-up page have no checks
        break;
    }
    // Every page that passes its checks leads to the action page, with the focus on the name.
    Mostrar_Pagina(kPaginaTres, EditTresTituloTarea);
    return true;
}

void TfrmAgregarTarea::BitBtnAnteriorClick() {
    pSonidos.Stop_Audio_Interno();
    const int pagina = PageControl->currentIndex();
    if (pagina == kPaginaInicio) {
        // The Back button is disabled on the type page, so this only beeps.
        QApplication::beep();
        return;
    }
    if (pagina == kPaginaTres) {
        // Back over a skipped start-up page returns to the type page, focusing the start-up radio.
        if (piTareaTipo == TipoAlIniciar && pAjustes.pbStartWithWindows)
            Mostrar_Pagina(kPaginaInicio, RadioButtonUnoCuandoLaPCInicie);
        else
            Mostrar_Pagina(piTareaTipo, Foco_De_Pagina(piTareaTipo));
        // The summary is rebuilt from the controls as they are now.
        Refrescar_Resumen(piTareaTipo);
    } else {
        Mostrar_Pagina(kPaginaInicio, Radio_De_Tipo(piTareaTipo));
        // The title loses its " - type" suffix once the type page is shown again.
        LabelTitulo->setText(psTituloCabecera);
    }
    BitBtnAnterior->setEnabled(PageControl->currentIndex() != kPaginaInicio);
    BitBtnSiguiente->setEnabled(true);
    // Next returns to its usual text; only the action page shows Finish.
    BitBtnSiguiente->setText(psBotonSiguiente1);
}

// Accepts every close after stopping the audio and ending the test window's "Chimora" process.
void TfrmAgregarTarea::closeEvent(QCloseEvent* rEvento) {
    pSonidos.Stop_Audio_Interno();
    Terminar_Ventana_Prueba(QStringLiteral("Chimora"));
    rEvento->accept();
}

void TfrmAgregarTarea::done(int riResultado) {
    // Every way out (Cancel, Escape, Finish) ends the preview.
    pSonidos.Stop_Audio_Interno();
    Terminar_Ventana_Prueba(QStringLiteral("Chimora"));
    QDialog::done(riResultado);
}

} // namespace Organizer
