#!/usr/bin/env python3
"""Fails when the system's code writes a file other than through its one way.

Every file the system writes is put in place by gravacao::ArquivoInteiro
(src/app/nucleo/GravacaoArquivo.h): written beside its place, every write, the sync and the close
checked, and renamed over the earlier file only once all of it is on the disk. QSaveFile is not
that way: with Qt 6.4 its commit() says true when the last buffer did not reach a full disk and
puts the cut file in place. This check reads every .cpp and .h below the given folder and names
each line, anywhere but in the one way, that uses QSaveFile or a commit() of a file, renames or
copies a file into place, opens a file for writing (a QBuffer, in memory, is no file), closes
one so opened (a close whose failure nobody reads), writes a file by a writer of its own (a
QPdfWriter not on the one way's device, a printer to a file, QImage::save to a path, a C or C++
stream, QSettings, QTemporaryFile), unless the list (--lista: "file|what|why") names it with its
reason. An entry of the list that no longer matches is named too, so that the list stays the
truth.

Exit status 0 when the one way is the only one, 1 otherwise.
"""

import argparse
import re
import sys
from pathlib import Path

from lista_com_razoes import le_lista

PORTA = {"app/nucleo/GravacaoArquivo.h", "app/nucleo/GravacaoArquivo.cpp"}

MODO_ESCRITA = re.compile(
    r"\b(?:QIODevice|QFile|QFileDevice|QIODeviceBase)::(WriteOnly|ReadWrite|Append|Truncate|NewOnly)\b"
)
ABERTURA = re.compile(r"\b(\w+)\s*(?:\.|->)\s*open\s*\(")
BUFFER = re.compile(r"\bQBuffer\s*\*?\s*(\w+)")
ARQUIVO_QT = re.compile(r"\bQFile\s*\*?\s*(\w+)")
FOPEN = re.compile(r'\b(?:fopen|freopen)\s*\([^,]*,\s*"([^"]*)"')
OPEN_POSIX = re.compile(r"(?:^|[^\w.>])::open\s*\(|\bopen\s*\([^)]*\bO_")
FLAGS_ESCRITA = re.compile(r"\bO_(WRONLY|RDWR|CREAT|TRUNC|APPEND)\b")

# (what, pattern, why it is named): what a line may not do outside the one way.
PROIBIDOS = [
    ("QSaveFile", re.compile(r"\bQSaveFile\b"), "QSaveFile, whose commit() may put a cut file in place"),
    ("commit", re.compile(r"\bcommit\s*\(\s*\)"), "a commit() of a file"),
    ("rename", re.compile(r"\b(?:rename|_wrename|MoveFileEx?W?)\s*\("), "a rename into place"),
    ("copy", re.compile(r"\bQFile::copy\b|\bcopy_file\b|\bfilesystem::copy\b"), "a copy into place"),
    ("QPdfWriter", re.compile(r"\bQPdfWriter\b(?:\s+\w+)?\s*[({](?![^;]*dispositivo\(\))"),
     "a QPdfWriter not on the one way's device"),
    ("printer to a file", re.compile(r"\bsetOutputFileName\s*\("), "a printer that writes a file by itself"),
    ("save to a path", re.compile(r"\.save\s*\(\s*[^)&\s]"), "a picture saved to a path by itself"),
    ("C++ stream", re.compile(r"\b(?:std::)?(?:ofstream|fstream|basic_ofstream)\b"), "a C++ file stream"),
    ("QSettings", re.compile(r"\bQSettings\b"), "QSettings, which writes its file by itself"),
    ("QTemporaryFile", re.compile(r"\bQTemporaryFile\b"), "a temporary file of Qt's"),
]


def sem_comentario(linha):
    """The line without a // comment (one inside a string literal is kept)."""
    dentro = False
    i = 0
    while i < len(linha):
        c = linha[i]
        if c == "\\" and dentro:
            i += 2
            continue
        if c == '"':
            dentro = not dentro
        elif not dentro and linha.startswith("//", i):
            return linha[:i]
        i += 1
    return linha


def sem_literais(linha):
    """The line with the inside of its string literals blanked: a text is no code."""
    return re.sub(r'"(?:[^"\\]|\\.)*"', lambda m: '"' + " " * (len(m.group(0)) - 2) + '"', linha)


def achados(relativo, texto):
    """(line number, what, why, text) of every write of a file outside the one way."""
    linhas = [sem_comentario(l) for l in texto.splitlines()]
    corpo = "\n".join(linhas)
    buffers = set(BUFFER.findall(corpo))
    arquivos_qt = set(ARQUIVO_QT.findall(corpo))
    abertos = set()
    for n, original in enumerate(linhas, 1):
        if original.lstrip().startswith("#include"):
            continue
        linha = sem_literais(original)
        for oque, padrao, porque in PROIBIDOS:
            if padrao.search(linha):
                yield n, oque, porque, original
        if MODO_ESCRITA.search(linha):
            objeto = ABERTURA.search(linha)
            if objeto and objeto.group(1) in buffers:
                continue
            if objeto:
                abertos.add(objeto.group(1))
            yield n, "open for writing", "a file opened for writing", original
        for copia in re.finditer(r"\b(\w+)\s*\.\s*copy\s*\(", linha):
            if copia.group(1) in arquivos_qt:
                yield n, "copy", "a copy into place", original
        modo = FOPEN.search(original)
        if modo and re.search(r"[wa+]", modo.group(1)):
            yield n, "C stream", "a C file stream opened for writing", original
        if OPEN_POSIX.search(linha) and FLAGS_ESCRITA.search(linha):
            yield n, "open for writing", "a file opened for writing", original
    # A file opened for writing here is closed here with nobody reading whether the close failed.
    for n, linha in enumerate(linhas, 1):
        for fecho in re.finditer(r"\b(\w+)\s*(?:\.|->)\s*close\s*\(\s*\)", linha):
            if fecho.group(1) in abertos:
                yield n, "close", "an unchecked close of a file opened for writing", linha


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--fontes", required=True, help="the src/ folder")
    p.add_argument("--lista", help="the writers outside the one way, each with its reason")
    a = p.parse_args()
    raiz = Path(a.fontes)
    lista = le_lista(a.lista)
    erros = []
    usadas = set()
    for arquivo in sorted(raiz.rglob("*")):
        if arquivo.suffix not in (".cpp", ".h"):
            continue
        relativo = arquivo.relative_to(raiz).as_posix()
        if relativo in PORTA:
            continue
        texto = arquivo.read_text(encoding="utf-8", errors="replace")
        for n, oque, porque, linha in sorted(achados(relativo, texto), key=lambda a: a[0]):
            if (relativo, oque) in lista:
                usadas.add((relativo, oque))
                continue
            erros.append(f"{relativo}:{n}: {porque} outside gravacao::ArquivoInteiro: {linha.strip()}")
    for chave in sorted(set(lista) - usadas):
        erros.append(f"listed writer that writes no more: {chave[0]} ({chave[1]})")
    for e in erros:
        print(e)
    if erros:
        print(f"{len(erros)} writes of a file outside the one way")
    return 1 if erros else 0


if __name__ == "__main__":
    sys.exit(main())
