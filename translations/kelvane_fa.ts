<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fa">
<context>
    <name>Caption</name>
    <message>
        <source>%1 - %2</source>
        <translation>%1 - %2</translation>
    </message>
</context>
<context>
    <name>ConvertCommand</name>
    <message>
        <source>Converting, Please wait ...</source>
        <translation>در حال تبدیل، لطفاً صبر کنید ...</translation>
    </message>
    <message>
        <source>The text could not be converted.</source>
        <translation>متن تبدیل نشد.</translation>
    </message>
</context>
<context>
    <name>ConvertContent</name>
    <message>
        <source>Latin letters</source>
        <translation>حروف لاتین</translation>
    </message>
    <message>
        <source>control characters</source>
        <translation>نویسه‌های کنترلی</translation>
    </message>
    <message>
        <source>symbols</source>
        <translation>نمادها</translation>
    </message>
    <message>
        <source>other characters</source>
        <translation>نویسه‌های دیگر</translation>
    </message>
    <message>
        <source>, </source>
        <translation>، </translation>
    </message>
    <message>
        <source>1 character has no VGF glyph (%1)</source>
        <translation>۱ نویسه نگاره‌ای در VGF ندارد (%1)</translation>
    </message>
    <message>
        <source>%1 characters have no VGF glyph (%2)</source>
        <translation>%1 نویسه نگاره‌ای در VGF ندارند (%2)</translation>
    </message>
</context>
<context>
    <name>EditorPage</name>
    <message>
        <source>Persian keyboard: on (%1 switches it off)</source>
        <translation>صفحه‌کلید فارسی: روشن (%1 آن را خاموش می‌کند)</translation>
    </message>
    <message>
        <source>Persian keyboard: off (%1 switches it on)</source>
        <translation>صفحه‌کلید فارسی: خاموش (%1 آن را روشن می‌کند)</translation>
    </message>
    <message>
        <source>1 character removed: %1</source>
        <translation>۱ نویسه حذف شد: %1</translation>
    </message>
    <message>
        <source>%1 characters removed: %2</source>
        <translation>%1 نویسه حذف شد: %2</translation>
    </message>
</context>
<context>
    <name>EditorPageHost</name>
    <message>
        <source>The editor page is busy with another command.</source>
        <translation>صفحهٔ ویرایشگر سرگرم فرمان دیگری است.</translation>
    </message>
    <message>
        <source>The editor page did not answer in time, so the text could not be read. Nothing was written.</source>
        <translation>صفحهٔ ویرایشگر به‌موقع پاسخ نداد، پس متن خوانده نشد. چیزی نوشته نشد.</translation>
    </message>
    <message>
        <source>The editor page is still loading.</source>
        <translation>صفحهٔ ویرایشگر هنوز در حال بارگذاری است.</translation>
    </message>
    <message>
        <source>The editor page could not be loaded.</source>
        <translation>صفحهٔ ویرایشگر بارگذاری نشد.</translation>
    </message>
    <message>
        <source>The editor page does not take this command.</source>
        <translation>صفحهٔ ویرایشگر این فرمان را نمی‌پذیرد.</translation>
    </message>
    <message>
        <source>The editor page has no text area to read.</source>
        <translation>صفحهٔ ویرایشگر ناحیهٔ متنی برای خواندن ندارد.</translation>
    </message>
    <message>
        <source>The editor page gave no text to read.</source>
        <translation>صفحهٔ ویرایشگر متنی برای خواندن نداد.</translation>
    </message>
    <message>
        <source>The editor page changed its text while it was being read.</source>
        <translation>صفحهٔ ویرایشگر هنگام خوانده شدن متنش را تغییر داد.</translation>
    </message>
</context>
<context>
    <name>FileCommands</name>
    <message>
        <source>A new document could not be started.</source>
        <translation>سند تازه‌ای آغاز نشد.</translation>
    </message>
    <message>
        <source>Opening, Please wait ...</source>
        <translation>در حال باز کردن، لطفاً صبر کنید ...</translation>
    </message>
    <message>
        <source>The document could not be opened.</source>
        <translation>سند باز نشد.</translation>
    </message>
    <message>
        <source>The document could not be shown.</source>
        <translation>سند نمایش داده نشد.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>باز کردن</translation>
    </message>
    <message>
        <source>Saving, Please wait ...</source>
        <translation>در حال ذخیره، لطفاً صبر کنید ...</translation>
    </message>
    <message>
        <source>The document could not be saved to %1.</source>
        <translation>سند در %1 ذخیره نشد.</translation>
    </message>
    <message>
        <source>The document could not be saved.</source>
        <translation>سند ذخیره نشد.</translation>
    </message>
    <message>
        <source>Save as</source>
        <translation>ذخیره با نام</translation>
    </message>
    <message>
        <source>Kelvane Persian VGF Editor files (*.kvd)|*.kvd</source>
        <translation>پرونده‌های ویرایشگر VGF فارسی کلوانه (*.kvd)|*.kvd</translation>
    </message>
    <message>
        <source>Kelvane Persian VGF Editor files (*.kvd)|*.kvd|Text Files (*.txt)|*.txt|All Files (*.*)|*.*</source>
        <translation>پرونده‌های ویرایشگر VGF فارسی کلوانه (*.kvd)|*.kvd|پرونده‌های متنی (*.txt)|*.txt|همهٔ پرونده‌ها (*.*)|*.*</translation>
    </message>
</context>
<context>
    <name>FileImportExport</name>
    <message>
        <source>All Files (*.*)|*.*</source>
        <translation>همهٔ پرونده‌ها (*.*)|*.*</translation>
    </message>
    <message>
        <source>HTML Document (*.html)|*.html</source>
        <translation>سند HTML (*.html)|*.html</translation>
    </message>
    <message>
        <source>UTF-8 (Number)</source>
        <translation>UTF-8 (عدد)</translation>
    </message>
    <message>
        <source>UTF-8 (Char)</source>
        <translation>UTF-8 (نویسه)</translation>
    </message>
    <message>
        <source>Import from %1</source>
        <translation>وارد کردن از %1</translation>
    </message>
    <message>
        <source>Importing from %1, Please wait ...</source>
        <translation>در حال وارد کردن از %1، لطفاً صبر کنید ...</translation>
    </message>
    <message>
        <source>The file could not be imported.</source>
        <translation>پرونده وارد نشد.</translation>
    </message>
    <message>
        <source>The imported text could not be shown.</source>
        <translation>متن واردشده نمایش داده نشد.</translation>
    </message>
    <message>
        <source>Export to %1</source>
        <translation>صدور به %1</translation>
    </message>
    <message>
        <source>Exporting to %1, Please wait ...</source>
        <translation>در حال صدور به %1، لطفاً صبر کنید ...</translation>
    </message>
    <message>
        <source>The text could not be exported to %1.</source>
        <translation>متن به %1 صادر نشد.</translation>
    </message>
    <message>
        <source>The text could not be exported.</source>
        <translation>متن صادر نشد.</translation>
    </message>
    <message>
        <source>Save as HTML</source>
        <translation>ذخیره به صورت HTML</translation>
    </message>
    <message>
        <source>Saving as HTML, Please wait ...</source>
        <translation>در حال ذخیره به صورت HTML، لطفاً صبر کنید ...</translation>
    </message>
    <message>
        <source>The text could not be saved as HTML to %1.</source>
        <translation>متن به صورت HTML در %1 ذخیره نشد.</translation>
    </message>
    <message>
        <source>The text could not be saved as HTML.</source>
        <translation>متن به صورت HTML ذخیره نشد.</translation>
    </message>
    <message>
        <source>UTF-8 (Shaped)</source>
        <translation>UTF-8 (شکل‌داده)</translation>
    </message>
</context>
<context>
    <name>GlyphTextCommands</name>
    <message>
        <source>VGF Glyph Text</source>
        <translation>متن نگاره‌ای VGF</translation>
    </message>
    <message>
        <source>The editor page did not take the text.</source>
        <translation>صفحهٔ ویرایشگر متن را نپذیرفت.</translation>
    </message>
    <message>
        <source>1 position was left out: glyph text never holds it.</source>
        <translation>۱ جایگاه کنار گذاشته شد: متن نگاره‌ای هرگز آن را در بر ندارد.</translation>
    </message>
    <message>
        <source>%1 positions were left out: glyph text never holds them.</source>
        <translation>%1 جایگاه کنار گذاشته شد: متن نگاره‌ای هرگز آن‌ها را در بر ندارد.</translation>
    </message>
    <message>
        <source>The glyph text could not be pasted.</source>
        <translation>متن نگاره‌ای چسبانده نشد.</translation>
    </message>
</context>
<context>
    <name>ProgramTexts</name>
    <message>
        <source>Kelvane Persian VGF Editor</source>
        <translation>ویرایشگر VGF فارسی کلوانه</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>نگارش %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Copyright © 2024</source>
        <translation>حق نشر © 2024</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translation>%1
پرونده پیدا نشد.
لطفاً درستی نام پرونده را بررسی کنید.</translation>
    </message>
</context>
<context>
    <name>ShapedTextCommands</name>
    <message>
        <source>The shaped text could not be copied.</source>
        <translation>از متن شکل‌داده رونوشت گرفته نشد.</translation>
    </message>
    <message>
        <source>1 character was left out: the editor has no code for it.</source>
        <translation>۱ نویسه کنار گذاشته شد: ویرایشگر برای آن کدی ندارد.</translation>
    </message>
    <message>
        <source>%1 characters were left out: the editor has no code for them.</source>
        <translation>%1 نویسه کنار گذاشته شد: ویرایشگر برای آن‌ها کدی ندارد.</translation>
    </message>
    <message>
        <source>The shaped text could not be pasted.</source>
        <translation>متن شکل‌داده چسبانده نشد.</translation>
    </message>
    <message>
        <source>Line %1 of the pasted text may have come back in another order: its Latin words, numbers or punctuation could not be put back with certainty.</source>
        <translation>ترتیب خط %1 از متن چسبانده‌شده شاید جابه‌جا شده باشد: واژه‌های لاتین، عددها یا نشانه‌های نگارشی آن با اطمینان به جای خود برنگشت.</translation>
    </message>
    <message>
        <source>%1 lines of the pasted text may have come back in another order (the first is line %2): their Latin words, numbers or punctuation could not be put back with certainty.</source>
        <translation>ترتیب %1 خط از متن چسبانده‌شده شاید جابه‌جا شده باشد (نخستین آن‌ها خط %2 است): واژه‌های لاتین، عددها یا نشانه‌های نگارشی آن‌ها با اطمینان به جای خود برنگشت.</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>The program cannot start.

%1</source>
        <translation>برنامه نمی‌تواند آغاز شود.

%1</translation>
    </message>
    <message>
        <source>the page template %1</source>
        <translation>الگوی صفحهٔ %1</translation>
    </message>
    <message>
        <source>the folder %1</source>
        <translation>پوشهٔ %1</translation>
    </message>
    <message>
        <source>the page script %1</source>
        <translation>اسکریپت صفحهٔ %1</translation>
    </message>
    <message>
        <source>Missing: %1.</source>
        <translation>پیدا نشد: %1.</translation>
    </message>
    <message>
        <source>; </source>
        <translation>؛ </translation>
    </message>
</context>
<context>
    <name>frmAbout</name>
    <message>
        <source>About</source>
        <translation>دربارهٔ برنامه</translation>
    </message>
    <message>
        <source>Application Title</source>
        <translation>عنوان برنامه</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>تأیید</translation>
    </message>
    <message>
        <source>This program needs Internet Explorer 5+ to run correctly!<byte value="xd"/>
If you do not have IE5+ in your system, this program might not work properly.</source>
        <translation>این برنامه برای کار درست به Internet Explorer 5 یا بالاتر نیاز دارد!<byte value="xd"/>
اگر IE5 یا بالاتر روی سیستم شما نیست، ممکن است این برنامه درست کار نکند.</translation>
    </message>
    <message>
        <source>Settings file: %1</source>
        <translation>پروندهٔ تنظیمات: %1</translation>
    </message>
</context>
<context>
    <name>frmConvert</name>
    <message>
        <source>Convert</source>
        <translation>تبدیل</translation>
    </message>
    <message>
        <source>Font name:</source>
        <translation>نام قلم:</translation>
    </message>
    <message>
        <source>Font size:</source>
        <translation>اندازهٔ قلم:</translation>
    </message>
    <message>
        <source>Select &amp;All/Copy</source>
        <translation>رونوشت همه (&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>بستن (&amp;C)</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>پیش‌نمایش</translation>
    </message>
</context>
<context>
    <name>frmHelp</name>
    <message>
        <source>Help</source>
        <translation>راهنما</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>شرح:</translation>
    </message>
    <message>
        <source>Requirements:</source>
        <translation>نیازمندی‌ها:</translation>
    </message>
    <message>
        <source>This Program needs Internet Explorer 5+ to run correctly.</source>
        <translation>این برنامه برای کار درست به Internet Explorer 5 یا بالاتر نیاز دارد.</translation>
    </message>
    <message>
        <source>Attention:</source>
        <translation>توجه:</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>خروج (&amp;X)</translation>
    </message>
</context>
<context>
    <name>frmKeyboard</name>
    <message>
        <source>Keyboard</source>
        <translation>صفحه‌کلید</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1: not a picture the program can draw</source>
        <translation>%1: تصویری نیست که برنامه بتواند نمایش دهد</translation>
    </message>
</context>
<context>
    <name>frmMain</name>
    <message>
        <source>Persian VGF Convert</source>
        <translation>تبدیل به VGF فارسی</translation>
    </message>
    <message>
        <source>UTF8 (Numbers)</source>
        <translation>UTF8 (اعداد)</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>آماده</translation>
    </message>
    <message>
        <source>Untitled</source>
        <translation>بی‌نام</translation>
    </message>
    <message>
        <source>%1 - File: %2</source>
        <translation>%1 - پرونده: %2</translation>
    </message>
    <message>
        <source>New</source>
        <translation>جدید</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>باز کردن</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>ذخیره</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>واگرد</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>برش</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>رونوشت</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>چسباندن</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>جدید (&amp;N)</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>باز کردن (&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>ذخیره (&amp;S)</translation>
    </message>
    <message>
        <source>Save &amp;As</source>
        <translation>ذخیره با نام (&amp;A)</translation>
    </message>
    <message>
        <source>&amp;HTML</source>
        <translation>HTML (&amp;H)</translation>
    </message>
    <message>
        <source>UTF-8 (Char)</source>
        <translation>UTF-8 (نویسه)</translation>
    </message>
    <message>
        <source>UTF-8 (Number)</source>
        <translation>UTF-8 (عدد)</translation>
    </message>
    <message>
        <source>VGF Glyph Text</source>
        <translation>متن نگاره‌ای VGF</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>خروج (&amp;X)</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>واگرد (&amp;U)</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>برش (&amp;T)</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>رونوشت (&amp;C)</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>چسباندن (&amp;P)</translation>
    </message>
    <message>
        <source>Paste VGF Text</source>
        <translation>چسباندن متن VGF</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>حذف (&amp;D)</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>انتخاب همه (&amp;A)</translation>
    </message>
    <message>
        <source>&amp;Status Bar</source>
        <translation>نوار وضعیت (&amp;S)</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>گزینه‌ها (&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>راهنما (&amp;H)</translation>
    </message>
    <message>
        <source>&amp;Keyboard</source>
        <translation>صفحه‌کلید (&amp;K)</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>دربارهٔ برنامه (&amp;A)</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>پرونده (&amp;F)</translation>
    </message>
    <message>
        <source>Save As &amp;File</source>
        <translation>ذخیره به صورت پرونده (&amp;F)</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>وارد کردن</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>صدور</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>ویرایش (&amp;E)</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>نما (&amp;V)</translation>
    </message>
    <message>
        <source>Convert:</source>
        <translation>تبدیل:</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>تأیید (&amp;O)</translation>
    </message>
    <message>
        <source>The keyboard cannot be shown.</source>
        <translation>صفحه‌کلید نمایش داده نمی‌شود.</translation>
    </message>
    <message>
        <source>UTF-8 (Shaped)</source>
        <translation>UTF-8 (شکل‌داده)</translation>
    </message>
    <message>
        <source>Copy Shaped Text</source>
        <translation>رونوشت متن شکل‌داده</translation>
    </message>
    <message>
        <source>Paste Shaped Text</source>
        <translation>چسباندن متن شکل‌داده</translation>
    </message>
</context>
<context>
    <name>frmOptions</name>
    <message>
        <source>Options</source>
        <translation>گزینه‌ها</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>ویرایشگر</translation>
    </message>
    <message>
        <source> Editor </source>
        <translation> ویرایشگر </translation>
    </message>
    <message>
        <source>Font Name:</source>
        <translation>نام قلم:</translation>
    </message>
    <message>
        <source>Font Size:</source>
        <translation>اندازهٔ قلم:</translation>
    </message>
    <message>
        <source>Text Color:</source>
        <translation>رنگ متن:</translation>
    </message>
    <message>
        <source>SELECT</source>
        <translation>انتخاب</translation>
    </message>
    <message>
        <source>Background Color:</source>
        <translation>رنگ زمینه:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>تأیید (&amp;O)</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>انصراف (&amp;C)</translation>
    </message>
    <message>
        <source>Changes will effect next time you start a new file or open another file</source>
        <translation>تغییرات از دفعهٔ بعد که پروندهٔ تازه‌ای آغاز کنید یا پروندهٔ دیگری باز کنید اعمال می‌شوند</translation>
    </message>
    <message>
        <source>Language:</source>
        <translation>زبان:</translation>
    </message>
    <message>
        <source>The language applies the next time the program starts.</source>
        <translation>زبان از اجرای بعدی برنامه اعمال می‌شود.</translation>
    </message>
    <message>
        <source>System language</source>
        <translation>زبان سیستم</translation>
    </message>
</context>
<context>
    <name>frmSplash</name>
    <message>
        <source>All Windows</source>
        <translation>همهٔ نسخه‌های ویندوز</translation>
    </message>
    <message>
        <source>You need IE 5.5+ on your system to run this program!</source>
        <translation>برای اجرای این برنامه به IE 5.5 یا بالاتر روی سیستم خود نیاز دارید!</translation>
    </message>
</context>
</TS>
