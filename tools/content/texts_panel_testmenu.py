# Texts of the tester's menu. The command names themselves are fixed names the code compares, shown as they are.
# Each entry: key -> 15 translations in the column order of make_config.LANG_COLUMNS[1:].

TEXTS = [
    ("TEST", [
        "TESTE", "UJIAN", "UJI", "ทดสอบ", "KIỂM TRA", "PRUEBA", "ТЕСТ", "TEST", "TEST", "परीक्षण", "テスト", "테스트",
        "TEST", "اختبار", "SUBOK"]),
    ("TEST MENU", [
        "MENU DE TESTE", "MENU UJIAN", "MENU UJI", "เมนูทดสอบ", "MENU KIỂM TRA", "MENÚ DE PRUEBA", "МЕНЮ ТЕСТА",
        "MENU DE TEST", "TESTMENÜ", "परीक्षण मेनू", "テストメニュー", "테스트 메뉴", "TEST MENÜSÜ", "قائمة الاختبار",
        "MENU NG SUBOK"]),
    ("LANGUAGE", [
        "IDIOMA", "BAHASA", "BAHASA", "ภาษา", "NGÔN NGỮ", "IDIOMA", "ЯЗЫК", "LANGUE", "SPRACHE", "भाषा", "言語", "언어",
        "DİL", "اللغة", "WIKA"]),
    ("NEXT", [
        "PRÓXIMO", "SETERUSNYA", "BERIKUTNYA", "ถัดไป", "TIẾP", "SIGUIENTE", "ДАЛЕЕ", "SUIVANT", "WEITER", "अगला", "次へ",
        "다음", "SONRAKİ", "التالي", "SUSUNOD"]),
]
