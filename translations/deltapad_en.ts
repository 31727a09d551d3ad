<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="ko_KR">
<context>
    <name>TForm1</name>
    <message>
        <source>학습 하기</source>
        <translation>Train</translation>
    </message>
    <message>
        <source>반복횟수</source>
        <translation>Number of epochs</translation>
    </message>
    <message>
        <source>학습가중치</source>
        <translation>Learning rate</translation>
    </message>
    <message>
        <source>인식 테스트</source>
        <translation>Recognition test</translation>
    </message>
    <message>
        <source>결과값</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>미실시</source>
        <translation>Not run</translation>
    </message>
    <message>
        <source>여기에 인식코자 하는 비트맵을 그리세요</source>
        <translation>Draw the bitmap to recognise here</translation>
    </message>
</context>
</TS>
