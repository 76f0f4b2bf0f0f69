# Texts of the daily level (UIDaily_Rs and the game screen's caption during a daily). Key = English text;
# 15 translations in the column order of make_config.LANG_COLUMNS[1:]:
# pt, ms, id, th, vi, es, ru, fr, de, hi, ja, ko, tr, ar, fil.

TEXTS = [
    ("DAILY PUZZLE", [
        "DESAFIO DIÁRIO", "TEKA-TEKI HARIAN", "TEKA-TEKI HARIAN", "ปริศนาประจำวัน", "CÂU ĐỐ HẰNG NGÀY",
        "RETO DIARIO", "ЗАДАЧА ДНЯ", "DÉFI DU JOUR", "TAGESRÄTSEL", "दैनिक पहेली", "デイリーパズル", "오늘의 퍼즐",
        "GÜNÜN BULMACASI", "لغز اليوم", "PALAISIPAN NGAYON"]),
    ("DAILY", [
        "DIÁRIO", "HARIAN", "HARIAN", "ประจำวัน", "HẰNG NGÀY", "DIARIO", "ДЕНЬ", "DU JOUR", "TÄGLICH", "दैनिक",
        "デイリー", "오늘", "GÜNLÜK", "اليومي", "ARAW-ARAW"]),
    ("PLAY", [
        "JOGAR", "MAIN", "MAIN", "เล่น", "CHƠI", "JUGAR", "ИГРАТЬ", "JOUER", "SPIELEN", "खेलें", "プレイ", "플레이",
        "OYNA", "العب", "MAGLARO"]),
    ("SHARE", [
        "COMPARTILHAR", "KONGSI", "BAGIKAN", "แชร์", "CHIA SẺ", "COMPARTIR", "ПОДЕЛИТЬСЯ", "PARTAGER", "TEILEN",
        "साझा करें", "シェア", "공유", "PAYLAŞ", "مشاركة", "IBAHAGI"]),
    ("Par", [
        "Meta", "Par", "Par", "พาร์", "Chuẩn", "Par", "Пар", "Par", "Par", "पार", "パー", "기준", "Par", "المعيار",
        "Par"]),
    ("Today's best", [
        "Melhor de hoje", "Terbaik hari ini", "Terbaik hari ini", "ดีที่สุดวันนี้", "Tốt nhất hôm nay", "Mejor de hoy",
        "Лучший сегодня", "Meilleur du jour", "Heute am besten", "आज का सर्वश्रेष्ठ", "今日のベスト", "오늘 최고",
        "Bugünün en iyisi", "أفضل نتيجة اليوم", "Pinakamahusay ngayon"]),
    ("Streak", [
        "Sequência", "Rentetan", "Beruntun", "ต่อเนื่อง", "Chuỗi ngày", "Racha", "Серия", "Série", "Serie", "लगातार",
        "連続", "연속", "Seri", "السلسلة", "Sunod-sunod"]),
    ("Best streak", [
        "Melhor sequência", "Rentetan terbaik", "Beruntun terbaik", "ต่อเนื่องสูงสุด", "Chuỗi dài nhất",
        "Mejor racha", "Лучшая серия", "Meilleure série", "Beste Serie", "सबसे लंबी लय", "最長連続", "최고 연속",
        "En iyi seri", "أطول سلسلة", "Pinakamahabang sunod"]),
    ("BACK TO THE LEVELS", [
        "VOLTAR AOS NÍVEIS", "KEMBALI KE TAHAP", "KEMBALI KE LEVEL", "กลับไปที่ด่าน", "VỀ CÁC MÀN CHƠI",
        "VOLVER A LOS NIVELES", "К УРОВНЯМ", "RETOUR AUX NIVEAUX", "ZURÜCK ZU DEN LEVELN", "स्तरों पर लौटें",
        "レベルに戻る", "레벨로 돌아가기", "SEVİYELERE DÖN", "العودة إلى المراحل", "BUMALIK SA MGA LEVEL"]),
    ("Copied to the clipboard", [
        "Copiado para a área de transferência", "Disalin ke papan keratan", "Disalin ke papan klip",
        "คัดลอกไปยังคลิปบอร์ดแล้ว", "Đã chép vào bộ nhớ tạm", "Copiado al portapapeles", "Скопировано в буфер обмена",
        "Copié dans le presse-papiers", "In die Zwischenablage kopiert", "क्लिपबोर्ड पर कॉपी किया गया",
        "クリップボードにコピーしました", "클립보드에 복사했어요", "Panoya kopyalandı", "تم النسخ إلى الحافظة",
        "Nakopya sa clipboard"]),
    ("Could not copy", [
        "Não foi possível copiar", "Tidak dapat menyalin", "Tidak dapat menyalin", "คัดลอกไม่ได้",
        "Không sao chép được", "No se pudo copiar", "Не удалось скопировать", "Copie impossible",
        "Kopieren nicht möglich", "कॉपी नहीं हो सका", "コピーできませんでした", "복사하지 못했어요", "Kopyalanamadı",
        "تعذر النسخ", "Hindi makopya"]),
    ("swipes", [
        "deslizes", "leretan", "geseran", "ครั้ง", "lần vuốt", "deslizamientos", "свайпов", "glissements",
        "Wischer", "स्वाइप", "スワイプ", "번 밀기", "kaydırma", "سحبات", "swipe"]),
    ("at par!", [
        "na meta!", "tepat par!", "tepat par!", "เท่าพาร์!", "đạt chuẩn!", "¡en par!", "в пар!", "au par !",
        "auf Par!", "पार पर!", "パーで達成！", "기준 달성!", "tam par!", "على المعيار!", "pasok sa par!"]),
]
