/*
 * Makes audio fixtures on demand and reads back what a player wrote. A sine sweep wav is made once
 * with sox, and the other types are converted from it with sox, lame or gst-launch-1.0; existing
 * files are reused. The output description reaches players through the NERLA_AUDIO_SINK
 * environment variable. Captured samples are read by walking the wav's RIFF chunks. The waiting
 * helpers run the Qt event loop.
 */
#include "FixturasAudio.h"

#include "EntornoPrueba.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

namespace FixturasAudio {

namespace {
QString Carpeta() {
    const QString carpeta = Carpeta_De_Prueba() + QStringLiteral("/sonidos");
    // mkpath is called on every call and does nothing when the folder is already there.
    QDir().mkpath(carpeta);
    return carpeta;
}

void Ejecutar(const QString& rsPrograma, const QStringList& rArgumentos) {
    QProcess proceso;
    // Merged channels put the tool's error text in the failure message. The ASSERT records a fatal
    // failure and returns from this helper only; the calling test runs on.
    proceso.setProcessChannelMode(QProcess::MergedChannels);
    proceso.start(rsPrograma, rArgumentos);
    const bool termino = proceso.waitForFinished(60000);
    ASSERT_TRUE(termino && proceso.exitStatus() == QProcess::NormalExit && proceso.exitCode() == 0)
        << rsPrograma.toStdString() << " " << rArgumentos.join(u' ').toStdString() << "\n"
        << proceso.readAll().toStdString();
}
} // namespace

QString Sonido(const QString& rsTipo) {
    const QString wav = Carpeta() + QStringLiteral("/barrido.wav");
    // The base wav is made once per test folder, and every other type is converted from it.
    if (!QFile::exists(wav))
        Ejecutar(QStringLiteral("sox"),
                 {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"), QStringLiteral("-c"),
                  QStringLiteral("1"), QStringLiteral("-b"), QStringLiteral("16"), wav, QStringLiteral("synth"),
                  QStringLiteral("0.4"), QStringLiteral("sine"), QStringLiteral("300-3000"), QStringLiteral("vol"),
                  QStringLiteral("0.5")});
    const QString archivo = Carpeta() + QStringLiteral("/barrido.") + rsTipo;
    // A file that is already there is returned as is, so each type is converted at most once per
    // folder. For "wav" this returns the base file itself.
    if (QFile::exists(archivo))
        return archivo;
    // A type outside these branches gets no conversion, so the path returned may name no file.
    if (rsTipo == u"aiff" || rsTipo == u"au")
        Ejecutar(QStringLiteral("sox"), {wav, archivo});
    else if (rsTipo == u"mp3")
        Ejecutar(QStringLiteral("lame"),
                 {QStringLiteral("--quiet"), QStringLiteral("-b"), QStringLiteral("64"), wav, archivo});
    else if (rsTipo == u"wma")
        Ejecutar(QStringLiteral("gst-launch-1.0"),
                 {QStringLiteral("-q"), QStringLiteral("filesrc"), QStringLiteral("location=") + wav,
                  QStringLiteral("!"), QStringLiteral("wavparse"), QStringLiteral("!"), QStringLiteral("audioconvert"),
                  QStringLiteral("!"), QStringLiteral("avenc_wmav2"), QStringLiteral("!"), QStringLiteral("asfmux"),
                  QStringLiteral("!"), QStringLiteral("filesink"), QStringLiteral("location=") + archivo});
    return archivo;
}

QString Archivo_Que_No_Es_Sonido() {
    const QString archivo = Carpeta() + QStringLiteral("/notas.mp3");
    QFile f(archivo);
    if (f.open(QIODevice::WriteOnly))
        f.write(QByteArray("Buy milk.\nCall the dentist.\n").repeated(40));
    return archivo;
}

void Usar_Salida(const QString& rsDescripcion) {
    // This changes the process environment, so it stays in force for later players until it is set
    // again or unset.
    qputenv("NERLA_AUDIO_SINK", rsDescripcion.toUtf8());
}

QString Salida_A_Wav(const QString& rsArchivoWav, bool rbTiempoReal) {
    const QString captura =
        // Restamped to running time with gaps filled by silence: a pause between two rounds of
        // a repeat, or two rounds on top of each other, show in the samples.
        QStringLiteral("identity single-segment=true ! audiorate ! audioconvert dithering=none ! audioresample ! "
                       "audio/x-raw,format=S16LE,rate=44100,channels=1 ! wavenc ! filesink location=\"%1\"")
            .arg(rsArchivoWav);
    if (!rbTiempoReal)
        return captura;
    // A clocked sink beside the capture paces the sound like a device (a clocked element in
    // line with the file writer would block the preroll).
    return QStringLiteral("tee name=t ! queue max-size-buffers=2 ! fakesink sync=true t. ! queue ! ") + captura;
}

QVector<qint16> Muestras_Wav(const QString& rsArchivoWav) {
    QFile f(rsArchivoWav);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray datos = f.readAll();
    // Each chunk is an 8-byte header, a four-byte id and a little-endian size, followed by its
    // body.
    qsizetype pos = 12; // "RIFF", size, "WAVE"
    while (pos + 8 <= datos.size()) {
        const QByteArray id = datos.mid(pos, 4);
        const quint32 largo = qFromLittleEndian<quint32>(datos.constData() + pos + 4);
        if (id == "data") {
            // A capture that was cut short still carries the size written before its first sample.
            const qsizetype resto = datos.size() - pos - 8;
            // A size of 0, or one larger than the bytes left, means all the remaining bytes are
            // taken. For example, a size of 0 with 3000 bytes following gives 1500 samples.
            const QByteArray pcm = datos.mid(pos + 8, largo > 0 && largo <= resto ? qsizetype(largo) : resto);
            // An odd last byte is dropped.
            QVector<qint16> muestras(pcm.size() / 2);
            for (qsizetype i = 0; i < muestras.size(); ++i)
                muestras[i] = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
            return muestras;
        }
        // Chunk bodies of odd size carry one pad byte, which is skipped here.
        pos += 8 + largo + (largo & 1);
    }
    // A file with no data chunk gives no samples, the same as a file that cannot be opened.
    return {};
}

bool Esperar(const std::function<bool()>& rCondicion, int riMs) {
    // Returns false once riMs have passed without the condition holding.
    return QTest::qWaitFor(rCondicion, riMs);
}

void Dejar_Correr(int riMs) {
    QTest::qWait(riMs);
}

} // namespace FixturasAudio
