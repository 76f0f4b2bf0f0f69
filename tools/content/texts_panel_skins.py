# Texts of the skin screen, the more-pieces pop-up and the skin rules pop-up that the shared tables lack.
# Key = English text; 15 translations in the column order of LANG_COLUMNS[1:] (make_config.py).

TEXTS = [
    ("COMPLETE!", [
        "COMPLETO!", "LENGKAP!", "LENGKAP!", "ครบแล้ว!", "HOÀN THÀNH!", "¡COMPLETO!", "ГОТОВО!", "COMPLET !",
        "VOLLSTÄNDIG!", "पूरा!", "コンプリート！", "완성!", "TAMAMLANDI!", "مكتمل!", "KUMPLETO!"]),
]
