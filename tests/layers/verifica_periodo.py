#!/usr/bin/env python3
"""Fails when a payroll period travels as loose text instead of the one period type.

A period is a `Periodo` (app/dados/Periodo.h) from the login to the last file: made by its one
reader, carried by every signature and bound to a statement as its key by bd::Parametros. This
check reads every .cpp and .h below the given folder and names:

- a function that takes a month and then a year as text (`const QString& mes, const QString& ano`,
  also the SEFIP and source pairs);
- a struct or class that holds a month and a year as text or numbers, besides the type itself;
- a month or year read from text with toInt, outside the reader;
- a statement's MES and ANO bound by hand instead of by the period.

The list (--lista: "file|kind|why") names what remains on purpose, each with its reason: a
database row as read, before it becomes a value. An entry of the list that no longer matches is
named too, so that the list stays the truth.

Exit status 0 when nothing but the listed remains, 1 otherwise.
"""

import argparse
import re
import sys
from pathlib import Path

from lista_com_razoes import le_lista

# The type and its reader are where periods are made from text.
LEITOR = {"app/dados/Periodo.cpp", "app/dados/Periodo.h", "app/dados/Leituras.cpp",
          "app/dados/Leituras.h", "app/dados/Parametros.h"}

MES = r"\w*(?:mes|Mes|MES)\w*"
ANO = r"\w*(?:ano|Ano|ANO)\w*"
TEXTO = r"(?:const\s+)?(?:QString|QStringView)\s*&?\s*"
ASSINATURA = re.compile(
    r"[\(,]\s*" + TEXTO + r"(?P<mes>" + MES + r")\s*,\s*" + TEXTO + r"(?P<ano>" + ANO + r")\s*[,\)=]")
ESTRUTURA = re.compile(r"\b(?:struct|class)\s+(?P<nome>\w+)\s*(?::[^{;]*)?\{", re.S)
MEMBRO_MES = re.compile(r"^\s*(?:QString|int)\s+(?:\w+\s*,\s*)*(?:mes|Mes)\w*\b[^;(]*;", re.M)
MEMBRO_ANO = re.compile(r"^\s*(?:QString|int)\s+(?:\w+\s*,\s*)*(?:\w+\s*,\s*)*\w*(?:ano|Ano)\b[^;(]*;|"
                        r"^\s*(?:QString|int)\s+[^;(]*\b(?:ano|Ano)\w*\s*[;,=]", re.M)
TOINT = re.compile(r"\b(?P<nome>" + MES + "|" + ANO + r")\s*(?:\(\))?\s*(?:\.trimmed\(\))?\s*\.toInt\(")
# "MES" bound by hand: a name pair in braces or in a call, "MES" then "ANO" close by.
# A caption or a column's name after "MES" is a declaration, not a value.
BIND = re.compile(r'(?:QStringLiteral\(|u)"(?P<nome>MES\w*)"\)?\s*,(?!\s*(?:QStringLiteral\(|u?"))'
                  r'[^;{}]{0,80}?[}\)]\s*[,(]\s*\{?\s*(?:QStringLiteral\(|u)"ANO\w*"')
# Words that hold "mes" or "ano" and are no month or year.
ANONIMOS = {"mesmo", "mesma", "mesmos", "mesmas", "bimestre", "semestre", "trimestre"}


def sem_comentarios(texto):
    texto = re.sub(r"/\*.*?\*/", lambda m: "\n" * m.group(0).count("\n"), texto, flags=re.S)
    return re.sub(r"//[^\n]*", "", texto)


def linha_de(texto, pos):
    return texto.count("\n", 0, pos) + 1


def corpo(texto, inicio):
    """The text between the brace at `inicio` and its match."""
    nivel = 0
    for i in range(inicio, len(texto)):
        if texto[i] == "{":
            nivel += 1
        elif texto[i] == "}":
            nivel -= 1
            if nivel == 0:
                return texto[inicio + 1:i]
    return texto[inicio + 1:]


def achados(raiz):
    for arquivo in sorted(raiz.rglob("*")):
        if arquivo.suffix not in (".cpp", ".h"):
            continue
        rel = arquivo.relative_to(raiz).as_posix()
        if rel in LEITOR:
            continue
        texto = sem_comentarios(arquivo.read_text(encoding="utf-8", errors="replace"))
        for m in ASSINATURA.finditer(texto):
            if m.group("mes").lower() in ANONIMOS or m.group("ano").lower() in ANONIMOS:
                continue
            yield rel, "assinatura", linha_de(texto, m.start()), f"{m.group('mes')}, {m.group('ano')}"
        for m in ESTRUTURA.finditer(texto):
            c = corpo(texto, m.end() - 1)
            # Only the structure's own members, not those of functions defined inside it.
            proprio = re.sub(r"\{[^{}]*\}", "", c)
            if MEMBRO_MES.search(proprio) and MEMBRO_ANO.search(proprio):
                yield rel, "estrutura", linha_de(texto, m.start()), m.group("nome")
        for m in TOINT.finditer(texto):
            if m.group("nome").lower() in ANONIMOS:
                continue
            yield rel, "toInt", linha_de(texto, m.start()), m.group("nome")
        for m in BIND.finditer(texto):
            yield rel, "parametros", linha_de(texto, m.start()), m.group("nome")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--fontes", required=True)
    ap.add_argument("--lista")
    args = ap.parse_args()
    raiz = Path(args.fontes)
    lista = le_lista(args.lista, "kind")
    usadas = set()
    falhas = 0
    nomes = {"assinatura": "takes a month and a year as text",
             "estrutura": "holds a month and a year of its own",
             "toInt": "reads a month or year with toInt",
             "parametros": "binds MES and ANO by hand"}
    for rel, tipo, linha, oque in achados(raiz):
        if (rel, tipo) in lista:
            usadas.add((rel, tipo))
            continue
        print(f"{rel}:{linha}: {nomes[tipo]} ({oque}); use Periodo")
        falhas += 1
    for chave in sorted(set(lista) - usadas):
        print(f"{chave[0]}: listed as '{chave[1]}' but has none; remove it from the list")
        falhas += 1
    if falhas:
        print(f"{falhas} periods carried as loose text")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
