#include "organizer/engine/uControladorLista.h"

#include "common/FechaOle.h"
#include "common/NextRunTime.h"
#include "common/Reloj.h"
#include "organizer/engine/uListaTextos.h"

#include <QHash>
#include <algorithm>
#include <numeric>
#include <utility>

namespace Organizer {

namespace {

bool Es_Marca(QChar rCaracter) {
    switch (rCaracter.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

// Whether a row's next run came due since it was worked out: it is then the next one no longer.
bool Vencida(const TFilaLista& rFila, double rdAhora) {
    const double proxima = rFila.pTarea.tdNextRunTime;
    return proxima > 0 && proxima <= rdAhora;
}

TFilaListaPtr Nueva_Fila(const TTipoTarea& rLeida, quint64 riSello, double rdAhora, int riLenguaje) {
    auto fila = std::make_shared<TFilaLista>();
    fila->pTarea = rLeida;
    fila->pTarea.tdNextRunTime = Calcular_Next_Run_De_Tarea(fila->pTarea, rdAhora, 0);
    fila->piSello = riSello;
    fila->psProxima = Texto_Proxima_Ejecucion(fila->pTarea, riLenguaje);
    fila->psUltima = Texto_Ultima_Ejecucion(fila->pTarea, riLenguaje);
    fila->psBusqueda = Plegar_Busqueda(rLeida.tsTaskName) + QLatin1Char('\n') + Plegar_Busqueda(rLeida.tsMensaje);
    return fila;
}

} // namespace

QString Plegar_Busqueda(const QString& rsTexto) {
    // Most names are plain ASCII: no decomposition to undo.
    const bool ascii = std::all_of(rsTexto.cbegin(), rsTexto.cend(), [](QChar c) { return c.unicode() < 0x80; });
    const QString descompuesto = ascii ? rsTexto : rsTexto.normalized(QString::NormalizationForm_KD);
    QString plegado;
    plegado.reserve(descompuesto.size());
    bool espacio = false;
    for (const QChar c : descompuesto) {
        if (c.isSpace()) {
            espacio = true;
            continue;
        }
        if (!ascii && Es_Marca(c))
            continue;
        if (espacio && !plegado.isEmpty())
            plegado += QLatin1Char(' ');
        espacio = false;
        plegado += c;
    }
    return plegado.toCaseFolded();
}

QList<int> Rangos_Lista(const QList<TFilaListaPtr>& raFilas, int riColumna, bool rbAscendente) {
    QList<int> orden(raFilas.size());
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [&](int rA, int rB) {
        const int comparacion = Comparar_Tareas(raFilas.at(rA)->pTarea, raFilas.at(rB)->pTarea, riColumna);
        return rbAscendente ? comparacion < 0 : comparacion > 0;
    });
    QList<int> rangos(raFilas.size());
    for (int k = 0; k < orden.size(); ++k)
        rangos[orden[k]] = k;
    return rangos;
}

TFilasLista Preparar_Filas(const TLecturaTareas& rLectura, const TFilasLista& rAnterior, double rdAhora, int riLenguaje,
                           int riColumna, bool rbAscendente) {
    TFilasLista filas;
    filas.pdAhora = rdAhora;
    filas.pdDia = FechaOle::Fecha(rdAhora);
    filas.piLenguaje = riLenguaje;
    filas.piColumna = riColumna;
    filas.pbAscendente = rbAscendente;
    const qsizetype cuantas = rLectura.paTabla.size();
    const bool conSellos = rLectura.paSellos.size() == cuantas;
    // A row's texts depend on its name, its two dates, the language and (for "Today" and the
    // like) the day; a next run still ahead of a clock that only went forward is what computing
    // it again gives, as long as the record is the one read from its file in the same read.
    const bool vigentes = conSellos && rAnterior.piLenguaje == riLenguaje && rAnterior.pdDia == filas.pdDia &&
                          rAnterior.pdAhora <= rdAhora && !rAnterior.paFilas.isEmpty();
    QHash<QString, const TFilaListaPtr*> anteriores;
    if (vigentes) {
        anteriores.reserve(rAnterior.paFilas.size());
        for (const TFilaListaPtr& fila : rAnterior.paFilas)
            anteriores.insert(fila->pTarea.tsFile, &fila);
    }
    // Only the rows of a list in which nothing moved keep the places they had.
    bool mismas = vigentes && cuantas == rAnterior.paFilas.size();
    filas.paFilas.reserve(cuantas);
    for (qsizetype i = 0; i < cuantas; ++i) {
        const TTipoTarea& leida = rLectura.paTabla[i];
        const quint64 sello = conSellos ? rLectura.paSellos[i] : 0;
        if (vigentes) {
            const auto it = anteriores.constFind(leida.tsFile);
            if (it != anteriores.cend() && (**it)->piSello == sello && !Vencida(***it, rdAhora)) {
                filas.paFilas.append(**it);
                mismas = mismas && rAnterior.paFilas[i] == **it;
                continue;
            }
        }
        mismas = false;
        filas.paFilas.append(Nueva_Fila(leida, sello, rdAhora, riLenguaje));
    }
    if (mismas && rAnterior.piColumna == riColumna && rAnterior.pbAscendente == rbAscendente &&
        rAnterior.paRango.size() == cuantas)
        filas.paRango = rAnterior.paRango;
    else
        filas.paRango = Rangos_Lista(filas.paFilas, riColumna, rbAscendente);
    return filas;
}

TControladorLista::TControladorLista(const QString& rsCarpeta, std::chrono::nanoseconds rMargen, QObject* rParent)
    : QObject(rParent), pLector(std::make_shared<TLectorCompartido>(rsCarpeta, rMargen)),
      pMostrada(std::make_shared<const TFilasLista>()) {
    setObjectName(QStringLiteral("ControladorLista"));
    TimerRecarga.setSingleShot(true);
    connect(&TimerRecarga, &QTimer::timeout, this, &TControladorLista::TimerRecargaTimer);
    pHiloLectura.setObjectName(QStringLiteral("LecturaTareas"));
    pTrabajoLectura.moveToThread(&pHiloLectura);
    pHiloLectura.start();
}

// A read still running is cancelled and ends first: its result, posted to this object, dies with it.
TControladorLista::~TControladorLista() {
    Cerrar();
    pHiloLectura.wait();
}

void TControladorLista::Cerrar() {
    pbCerrado = true;
    TimerRecarga.stop();
    pLector->Cancelar();
    pHiloLectura.quit();
}

void TControladorLista::Fijar_Orden(int riColumna, bool rbAscendente) {
    piColumna = riColumna;
    pbAscendente = rbAscendente;
    if (pMostrada->piColumna == riColumna && pMostrada->pbAscendente == rbAscendente)
        return;
    auto filas = std::make_shared<TFilasLista>(*pMostrada);
    filas->piColumna = riColumna;
    filas->pbAscendente = rbAscendente;
    filas->paRango = Rangos_Lista(filas->paFilas, riColumna, rbAscendente);
    pMostrada = std::move(filas);
}

void TControladorLista::Pedir_Recarga(bool rbThread) {
    if (pbCerrado)
        return;
    pbThreadPendiente = pbThreadPendiente || rbThread;
    if (TimerRecarga.isActive())
        return;
    const qint64 pausa = pEntreRecargas.count();
    const qint64 desde = pFinUltimaRecarga.isValid() ? pFinUltimaRecarga.elapsed() : pausa;
    if (desde >= pausa) {
        TimerRecargaTimer();
        return;
    }
    TimerRecarga.start(int(pausa - desde));
}

// One read at a time: what is asked while one runs merges into one more after it.
void TControladorLista::TimerRecargaTimer() {
    TimerRecarga.stop();
    if (pbLeyendo) {
        pbRecargaTrasLectura = true;
        return;
    }
    // Asked before the list's read is: one read serves both.
    if (std::exchange(pbThreadPendiente, false))
        Q_EMIT Thread_Debe_Leer();
    Leer_En_Segundo_Plano(pLector->Turno());
}

void TControladorLista::Leer_En_Segundo_Plano(quint64 riTurno) {
    if (pbCerrado)
        return;
    pbLeyendo = true;
    // The next runs, the texts and the order of the rows are worked out there too, for the
    // language and the order of the request and the moment the read ends: the window's thread
    // only puts the rows in.
    QMetaObject::invokeMethod(
        &pTrabajoLectura,
        [this, lector = pLector, riTurno, anterior = pMostrada, lenguaje = piLenguaje, columna = piColumna,
         ascendente = pbAscendente, antes = pAntesDeEntregar] {
            std::shared_ptr<const TLecturaTareas> lectura = lector->Leer(riTurno);
            std::shared_ptr<const TFilasLista> filas;
            if (lectura->pbLeida && lectura->psFalla.isEmpty())
                filas = std::make_shared<const TFilasLista>(
                    Preparar_Filas(*lectura, *anterior, Reloj::Ahora(), lenguaje, columna, ascendente));
            if (antes)
                antes();
            QMetaObject::invokeMethod(
                this,
                [this, lectura = std::move(lectura), filas = std::move(filas)] {
                    pbLeyendo = false;
                    if (pbCerrado || lectura->pbCancelada)
                        return;
                    const std::shared_ptr<const TListaLeida> lista = Entregar(lectura, filas);
                    pFinUltimaRecarga.start();
                    Q_EMIT Lista_Leida(lista);
                    if (std::exchange(pbRecargaTrasLectura, false))
                        Pedir_Recarga(false);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

std::shared_ptr<const TListaLeida> TControladorLista::Leer_Ahora(bool rbThread) {
    if (pbCerrado)
        return nullptr;
    // A reload that waited to be merged is done by this one.
    if (TimerRecarga.isActive()) {
        TimerRecarga.stop();
        rbThread = std::exchange(pbThreadPendiente, false) || rbThread;
    }
    if (rbThread)
        Q_EMIT Thread_Debe_Leer();
    return Entregar(pLector->Leer(pLector->Turno()), nullptr);
}

void TControladorLista::Revisar_Dia() {
    if (!pMostrada->pdDia.isValid() || pMostrada->pdDia == FechaOle::Fecha(Reloj::Ahora()))
        return;
    Pedir_Recarga(false);
}

std::shared_ptr<const TListaLeida> TControladorLista::Entregar(std::shared_ptr<const TLecturaTareas> rLectura,
                                                               std::shared_ptr<const TFilasLista> rFilas) {
    // A read that ran off this thread may come after a newer one the user's change made.
    if (pbCerrado || rLectura->pbCancelada || rLectura->piNumero <= piLecturaMostrada)
        return nullptr;
    piLecturaMostrada = rLectura->piNumero;
    auto lista = std::make_shared<TListaLeida>();
    lista->pLectura = std::move(rLectura);
    if (!lista->pLectura->pbLeida || !lista->pLectura->psFalla.isEmpty())
        return lista;
    // What the reading thread worked out holds while the language, the day and the order are those
    // it was worked out for, the clock has not gone back since and no next run came due meanwhile;
    // otherwise what still holds of it is taken and the rest worked out here.
    const double ahora = Reloj::Ahora();
    const bool vigentes = rFilas && rFilas->piLenguaje == piLenguaje && rFilas->pdDia == FechaOle::Fecha(ahora) &&
                          rFilas->pdAhora <= ahora && rFilas->piColumna == piColumna &&
                          rFilas->pbAscendente == pbAscendente &&
                          std::none_of(rFilas->paFilas.cbegin(), rFilas->paFilas.cend(),
                                       [ahora](const TFilaListaPtr& rFila) { return Vencida(*rFila, ahora); });
    if (!vigentes)
        rFilas = std::make_shared<const TFilasLista>(Preparar_Filas(*lista->pLectura, rFilas ? *rFilas : *pMostrada,
                                                                    ahora, piLenguaje, piColumna, pbAscendente));
    pMostrada = rFilas;
    lista->pFilas = std::move(rFilas);
    return lista;
}

} // namespace Organizer
