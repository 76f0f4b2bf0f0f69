# Texts of the withdraw panel, its game pages and the order pop-ups. Key = English text.
# Each entry: key -> 15 translations in the column order of LANG_COLUMNS[1:] (make_config.py).

TEXTS = [
    ("Redeem with diamonds", [
        "Resgatar com diamantes", "Tebus dengan berlian", "Tukar dengan berlian", "แลกด้วยเพชร", "Đổi bằng kim cương",
        "Canjear con diamantes", "Обмен за алмазы", "Échange en diamants", "Mit Diamanten einlösen",
        "हीरों से रिडीम करें", "ダイヤで交換", "다이아로 교환", "Elmasla al", "استبدل بالماس", "Gamit ang diyamante"]),
    ("Redeem with levels", [
        "Resgatar com níveis", "Tebus dengan tahap", "Tukar dengan level", "แลกด้วยด่าน", "Đổi bằng cấp độ",
        "Canjear con niveles", "Обмен за уровни", "Échange en niveaux", "Mit Levels einlösen",
        "लेवल से रिडीम करें", "レベルで交換", "레벨로 교환", "Seviyeyle al", "استبدل بالمستويات",
        "I-redeem gamit ang level"]),
    ("Your order is in the queue", [
        "Seu pedido está na fila", "Pesanan anda dalam giliran", "Pesananmu dalam antrean", "คำสั่งซื้อของคุณอยู่ในคิว",
        "Đơn của bạn đang trong hàng chờ", "Tu pedido está en la cola", "Ваш заказ в очереди",
        "Votre commande est dans la file", "Deine Bestellung ist in der Warteschlange", "आपका ऑर्डर कतार में है",
        "注文は順番待ちです", "주문이 대기열에 있습니다", "Siparişin sırada", "طلبك في قائمة الانتظار",
        "Nasa pila na ang order mo"]),
]
