/*
 * Converts between three forms of one command: a Windows-style "program" args line, an argument
 * list, and a desktop-entry Exec value. Encoding quotes each argument that needs it, doubles "%",
 * and then applies the key-file string escapes. Decoding undoes those steps in reverse order. It
 * then splits the line at unquoted blanks, honouring double quotes, single quotes and backslashes.
 */
#include "platform/linux/ExecEscritorio.h"

namespace {

// Any of these characters puts an argument in double quotes; an empty argument is quoted too, so
// it survives as "".
const QString ReservadosExec = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Inside double quotes only these four take a backslash: a"b is written as "a\"b".
const QString EscapadosEnComillas = QStringLiteral("\"`$\\");

// "%" is doubled after quoting, so it is doubled inside quotes too: 50% becomes 50%%.
QString Citar_Argumento(const QString& rsArgumento) {
    bool citar = rsArgumento.isEmpty();
    for (QChar c : rsArgumento)
        citar = citar || ReservadosExec.contains(c);
    QString resultado;
    if (citar) {
        resultado += QLatin1Char('"');
        for (QChar c : rsArgumento) {
            if (EscapadosEnComillas.contains(c))
                resultado += QLatin1Char('\\');
            resultado += c;
        }
        resultado += QLatin1Char('"');
    } else {
        resultado = rsArgumento;
    }
    // A lone "%" would start a field code.
    return resultado.replace(QLatin1Char('%'), QStringLiteral("%%"));
}

// The key file's own escapes (\s \n \t \r \\), undone before the Exec quoting is read.
QString Quitar_Escapes_De_Cadena(const QString& rsValor) {
    QString resultado;
    for (qsizetype i = 0; i < rsValor.size(); ++i) {
        QChar c = rsValor[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 == rsValor.size()) {
            resultado += c;
            continue;
        }
        QChar siguiente = rsValor[++i];
        switch (siguiente.unicode()) {
        case 's':
            resultado += QLatin1Char(' ');
            break;
        case 'n':
            resultado += QLatin1Char('\n');
            break;
        case 't':
            resultado += QLatin1Char('\t');
            break;
        case 'r':
            resultado += QLatin1Char('\r');
            break;
        case '\\':
            resultado += QLatin1Char('\\');
            break;
        default:
            // Not a key-file escape: written by a lenient tool; leave it for the quoting rules.
            resultado += QLatin1Char('\\');
            resultado += siguiente;
        }
    }
    return resultado;
}

// Applied after quoting, so the backslashes added by quoting are doubled again: "a\"b" is stored
// as "a\\"b". Spaces stay literal.
QString Poner_Escapes_De_Cadena(const QString& rsValor) {
    QString resultado;
    for (QChar c : rsValor) {
        switch (c.unicode()) {
        case '\\':
            resultado += QStringLiteral("\\\\");
            break;
        case '\n':
            resultado += QStringLiteral("\\n");
            break;
        case '\t':
            resultado += QStringLiteral("\\t");
            break;
        case '\r':
            resultado += QStringLiteral("\\r");
            break;
        default:
            resultado += c;
        }
    }
    return resultado;
}

} // namespace

QStringList Partir_Linea_Run(const QString& rsLinea) {
    QString resto = rsLinea;
    QStringList argumentos;
    // A line that starts with a quote takes everything up to the last quote as the program:
    // "/opt/my app/run" -m gives ["/opt/my app/run", "-m"].
    if (rsLinea.startsWith(QLatin1Char('"'))) {
        qsizetype cierre = rsLinea.lastIndexOf(QLatin1Char('"'));
        // With only the opening quote, all the rest is the program and no arguments follow.
        if (cierre == 0) {
            argumentos << rsLinea.mid(1);
            resto.clear();
        } else {
            argumentos << rsLinea.mid(1, cierre - 1);
            resto = rsLinea.mid(cierre + 1);
        }
    }
    // The text after the program splits at single spaces, and the empty pieces left by repeated
    // spaces are dropped.
    argumentos << resto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return argumentos;
}

QString Unir_Linea_Run(const QStringList& raArgumentos) {
    if (raArgumentos.isEmpty())
        return {};
    // Only the program is quoted; later arguments are joined as they are, which Partir_Linea_Run
    // reads back by splitting at spaces.
    QString linea = QLatin1Char('"') + raArgumentos.first() + QLatin1Char('"');
    for (qsizetype i = 1; i < raArgumentos.size(); ++i)
        linea += QLatin1Char(' ') + raArgumentos[i];
    return linea;
}

QString Codificar_Exec(const QStringList& raArgumentos) {
    QStringList citados;
    for (const QString& argumento : raArgumentos)
        citados << Citar_Argumento(argumento);
    return Poner_Escapes_De_Cadena(citados.join(QLatin1Char(' ')));
}

std::optional<QStringList> Decodificar_Exec(const QString& rsValor) {
    // Key-file escapes are undone first, then "%%" becomes "%"; other field codes such as %f stay
    // as literal text.
    const QString linea = Quitar_Escapes_De_Cadena(rsValor).replace(QStringLiteral("%%"), QStringLiteral("%"));
    QStringList argumentos;
    QString actual;
    bool hayArgumento = false;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        QChar c = linea[i];
        // Unquoted blanks end an argument; hayArgumento lets a quoted "" still count as one
        // argument, while runs of blanks add none.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (hayArgumento)
                argumentos << actual;
            actual.clear();
            hayArgumento = false;
            continue;
        }
        hayArgumento = true;
        if (c == QLatin1Char('"')) {
            for (++i; i < linea.size() && linea[i] != QLatin1Char('"'); ++i) {
                // A backslash is dropped only before one of EscapadosEnComillas; before any other
                // character it stays, so "a\b" gives a\b.
                if (linea[i] == QLatin1Char('\\') && i + 1 < linea.size() && EscapadosEnComillas.contains(linea[i + 1]))
                    ++i;
                actual += linea[i];
            }
            // Reaching the end with no closing quote is broken quoting, so the whole value is
            // rejected.
            if (i == linea.size())
                return std::nullopt;
        } else if (c == QLatin1Char('\'')) {
            // Single quotes take everything literally up to the next single quote, backslashes
            // included.
            qsizetype cierre = linea.indexOf(QLatin1Char('\''), i + 1);
            if (cierre < 0)
                return std::nullopt;
            actual += linea.mid(i + 1, cierre - i - 1);
            i = cierre;
        } else if (c == QLatin1Char('\\') && i + 1 < linea.size()) {
            actual += linea[++i];
        } else {
            actual += c;
        }
    }
    if (hayArgumento)
        argumentos << actual;
    return argumentos;
}
