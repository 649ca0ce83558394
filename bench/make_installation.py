#!/usr/bin/env python3
"""Generates a large installation of a target program for timing LinguaDesk
and LinguaPatch by hand or from bench/ui_bench.sh.

    bench/make_installation.py FOLDER [--files 60] [--min 2000] [--max 10000]
                               [--seed 7] [--demo DEMO_FOLDER]

Language files lie in nested folders; every string carries EN, DE, FR, AR,
JA and ZH. Some files start with a UTF-8 byte-order mark, some use CR LF.
Texts are sentences built from a word list with printf symbols, XML
entities, a few long texts, and English sentences that repeat across files
(most with the same translations, some with their own). LinguaDesk.ini and
LinguaDesk.xml come from the demo folder, a Version folder holds two lists,
and VxFolder.ini names FOLDER itself. One string holds the rare word
"Zwergschnauzer" in its DE text. Prints the number of files and strings.
"""
import argparse
import os
import random
import shutil

WORDS = {
    # English: German, French, Arabic, Japanese, Chinese
    "file": ("Datei", "fichier", "ملف", "ファイル", "文件"),
    "open": ("öffnen", "ouvrir", "فتح", "開く", "打开"),
    "save": ("speichern", "enregistrer", "حفظ", "保存", "保存"),
    "the": ("die", "le", "ال", "", ""),
    "note": ("Notiz", "note", "ملاحظة", "ノート", "笔记"),
    "folder": ("Ordner", "dossier", "مجلد", "フォルダー", "文件夹"),
    "cannot": ("kann nicht", "impossible de", "لا يمكن", "できません", "无法"),
    "be": ("werden", "être", "يكون", "", ""),
    "found": ("gefunden", "trouvé", "موجود", "見つかり", "找到"),
    "selected": ("ausgewählt", "sélectionné", "محدد", "選択済み", "已选择"),
    "items": ("Elemente", "éléments", "عناصر", "項目", "项目"),
    "export": ("exportieren", "exporter", "تصدير", "エクスポート", "导出"),
    "import": ("importieren", "importer", "استيراد", "インポート", "导入"),
    "settings": ("Einstellungen", "paramètres", "إعدادات", "設定", "设置"),
    "changes": ("Änderungen", "modifications", "تغييرات", "変更", "更改"),
    "to": ("nach", "vers", "إلى", "へ", "到"),
    "of": ("von", "de", "من", "の", "的"),
    "page": ("Seite", "page", "صفحة", "ページ", "页"),
    "print": ("drucken", "imprimer", "طباعة", "印刷", "打印"),
    "delete": ("löschen", "supprimer", "حذف", "削除", "删除"),
    "copy": ("kopieren", "copier", "نسخ", "コピー", "复制"),
    "document": ("Dokument", "document", "مستند", "ドキュメント", "文档"),
    "error": ("Fehler", "erreur", "خطأ", "エラー", "错误"),
    "while": ("während", "pendant", "أثناء", "中に", "时"),
    "reading": ("Lesen", "lecture", "قراءة", "読み込み", "读取"),
    "writing": ("Schreiben", "écriture", "كتابة", "書き込み", "写入"),
    "sync": ("Abgleich", "synchronisation", "مزامنة", "同期", "同步"),
    "server": ("Server", "serveur", "خادم", "サーバー", "服务器"),
    "account": ("Konto", "compte", "حساب", "アカウント", "账户"),
    "password": ("Kennwort", "mot de passe", "كلمة المرور", "パスワード", "密码"),
    "user": ("Benutzer", "utilisateur", "مستخدم", "ユーザー", "用户"),
    "new": ("neu", "nouveau", "جديد", "新しい", "新"),
    "view": ("Ansicht", "vue", "عرض", "表示", "视图"),
    "window": ("Fenster", "fenêtre", "نافذة", "ウィンドウ", "窗口"),
    "search": ("suchen", "rechercher", "بحث", "検索", "搜索"),
    "replace": ("ersetzen", "remplacer", "استبدال", "置換", "替换"),
    "format": ("Format", "format", "تنسيق", "書式", "格式"),
    "table": ("Tabelle", "tableau", "جدول", "表", "表格"),
    "image": ("Bild", "image", "صورة", "画像", "图像"),
    "size": ("Größe", "taille", "حجم", "サイズ", "大小"),
    "remaining": ("verbleibend", "restant", "متبقي", "残り", "剩余"),
    "minutes": ("Minuten", "minutes", "دقائق", "分", "分钟"),
    "with": ("mit", "avec", "مع", "で", "与"),
    "and": ("und", "et", "و", "と", "和"),
    "all": ("alle", "tous", "كل", "すべて", "所有"),
    "your": ("Ihre", "vos", "الخاص بك", "あなたの", "您的"),
    "please": ("bitte", "veuillez", "يرجى", "してください", "请"),
    "wait": ("warten", "patienter", "الانتظار", "お待ち", "等待"),
    "connection": ("Verbindung", "connexion", "اتصال", "接続", "连接"),
    "lost": ("verloren", "perdue", "مفقود", "切断", "丢失"),
}
SYMBOLS = ["%s", "%d", "%u", "%.1f", "%ld", "%3d", "%%", "%x", "%c", "%-10s"]
EXTRAS = ["&amp;", "&lt;tag&gt;", "&quot;quoted&quot;", "\\n", "'"]
CODES = ["DE", "FR", "AR", "JA", "ZH"]
VOCAB = sorted(WORDS)
# English sentences that many strings share, as in real programs.
SHARED = ["OK", "Cancel", "Open", "Save", "Close", "Apply", "Help", "Yes", "No", "Delete",
          "Open file", "Save changes to %s?", "%d items selected", "Cannot open %s.",
          "Please wait...", "Settings", "Export", "Import", "Print", "Copy"]


def translate(words, index, rng):
    out = []
    for w in words:
        if w in WORDS:
            t = WORDS[w][index]
            if t:
                out.append(t)
        else:
            out.append(w)
    joiner = "" if CODES[index] in ("JA", "ZH") else " "
    return joiner.join(out)


def sentence(rng, serial, long_text=False):
    n = rng.randint(40, 70) if long_text else rng.randint(2, 12)
    words = [rng.choice(VOCAB) for _ in range(n)]
    for _ in range(rng.choice([0, 0, 1, 1, 2])):
        words.insert(rng.randint(0, len(words)), rng.choice(SYMBOLS))
    if rng.random() < 0.05:
        words.insert(rng.randint(0, len(words)), rng.choice(EXTRAS))
    # A serial keeps most sentences apart, like real distinct messages.
    words.append("#%d" % serial)
    words[0] = words[0].capitalize()
    return words


def write_file(path, strings, bom, crlf):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', "<Strings>"]
    for sid, texts in strings:
        lines.append("    <%s>" % sid)
        for code, text in texts:
            lines.append("        <%s>%s</%s>" % (code, text, code))
        lines.append("    </%s>" % sid)
    lines.append("</Strings>")
    data = ("\r\n" if crlf else "\n").join(lines) + ("\r\n" if crlf else "\n")
    raw = data.encode("utf-8")
    if bom:
        raw = b"\xef\xbb\xbf" + raw
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(raw)
    return len(raw)


def folder_of(i):
    if i < 10:
        return "lang"
    if i < 30:
        return "plugins/plugin%02d/lang" % (i - 10)
    if i < 50:
        return "modules/group%d/module%02d/resources/lang" % ((i - 30) % 4, i - 30)
    return "extras/deep/a/b/c/d/lang%02d" % (i - 50)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("folder")
    ap.add_argument("--files", type=int, default=60)
    ap.add_argument("--min", type=int, default=2000)
    ap.add_argument("--max", type=int, default=10000)
    ap.add_argument("--seed", type=int, default=7)
    ap.add_argument("--demo", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "demo"))
    args = ap.parse_args()
    rng = random.Random(args.seed)
    root = os.path.abspath(args.folder)
    os.makedirs(root, exist_ok=True)

    shared_translations = {}
    for s in SHARED:
        words = s.replace("?", " ?").replace(".", " .").split()
        shared_translations[s] = [translate([w.lower() for w in words], k, rng) or s for k in range(5)]

    serial = 0
    total_strings = 0
    total_bytes = 0
    version_one, version_two = [], []
    rare_file = args.files // 2
    for i in range(args.files):
        count = rng.randint(args.min, args.max)
        strings = []
        for j in range(count):
            serial += 1
            sid = "IDS_%d" % j if rng.random() < 0.9 else "IDS_ITEM_%d" % (j % 50)
            if rng.random() < 0.08:
                english = rng.choice(SHARED)
                translations = list(shared_translations[english])
                if rng.random() < 0.1:  # a module translated on its own
                    translations = [t + " (" + str(i) + ")" for t in translations]
            else:
                words = sentence(rng, serial, long_text=rng.random() < 0.01)
                english = " ".join(words)
                translations = [translate([w.lower() for w in words], k, rng) for k in range(5)]
            texts = [("EN", english)]
            for k, code in enumerate(CODES):
                if rng.random() < 0.03:
                    continue  # untranslated in this language
                texts.append((code, translations[k]))
            if i == rare_file and j == count // 2:
                texts = [(c, t + " Zwergschnauzer" if c == "DE" else t) for c, t in texts]
            strings.append((sid, texts))
            if rng.random() < 0.01:
                version_one.append(english)
            if rng.random() < 0.02:
                version_two.append(english)
        path = os.path.join(root, folder_of(i), "texts%02d.xml" % i)
        total_bytes += write_file(path, strings, bom=(i % 4 == 0), crlf=(i % 3 == 0))
        total_strings += count

    for name in ("LinguaDesk.ini", "LinguaDesk.xml", "RevisionNote.htm"):
        src = os.path.join(args.demo, name)
        if os.path.exists(src):
            shutil.copy(src, os.path.join(root, name))
    os.makedirs(os.path.join(root, "Version"), exist_ok=True)
    for name, texts in (("Product 1.0.txt", version_one), ("Product 2.0.txt", version_two)):
        with open(os.path.join(root, "Version", name), "wb") as f:
            f.write("".join('"%s"=>(%s)\r\n' % (t, t) for t in texts).encode("utf-8"))
    with open(os.path.join(root, "VxFolder.ini"), "w") as f:
        f.write("[AP1]\nName=Generated installation\nPath=%s/\n" % root)
    print("%d files, %d strings, %.1f MB in %s" % (args.files, total_strings, total_bytes / 1e6, root))


if __name__ == "__main__":
    main()
